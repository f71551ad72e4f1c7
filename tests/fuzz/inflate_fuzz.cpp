// inflateImageData over any stream and capacity: one of its result codes, never a byte written
// past the capacity, and on success no more bytes produced than there is room for.
#include <memory>

#include "fuzz_support.h"
#include "inflate_input.h"

using namespace zorvi;
using zorvi::fuzz::require;

namespace {

bool isInflateResult(InflateResult result) {
  int code = static_cast<int>(result);
  return code <= 0 && code >= static_cast<int>(InflateResult::kNoMatchingCode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InflateInput input = fuzz::readInflateInput(data, size);
  // Exactly the capacity, so that a write past it is a write past the block.
  std::unique_ptr<uint8_t[]> output(new uint8_t[input.capacity]);
  fuzz::StreamSource source(input.stream, input.size);
  size_t produced = 0;
  InflateResult result = inflateImageData(source, output.get(), input.capacity, produced);
  require(isInflateResult(result), "inflateImageData gives one of its result codes");
  if (result == InflateResult::kOk) require(produced <= input.capacity, "no more output than room");
  return 0;
}
