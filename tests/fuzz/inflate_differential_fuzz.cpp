// The fast inflater against the bit-serial one, its reference, over any stream and capacity: the
// same result code and, on success, the same bytes. The fast one reads the stream in chopped
// runs, the reference a byte at a time.
#include <cstring>
#include <memory>

#include "fuzz_support.h"
#include "inflate_input.h"
#include "oracle/bit_serial_inflater.h"

using namespace zorvi;
using zorvi::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InflateInput input = fuzz::readInflateInput(data, size);
  std::unique_ptr<uint8_t[]> fast(new uint8_t[input.capacity]);
  std::unique_ptr<uint8_t[]> reference(new uint8_t[input.capacity]);

  fuzz::ChoppedSource chopped(input.stream, input.size, static_cast<uint32_t>(input.capacity));
  size_t fastProduced = 0;
  InflateResult fastResult = inflateImageData(chopped, fast.get(), input.capacity, fastProduced);
  fuzz::StreamSource bytes(input.stream, input.size);
  size_t referenceProduced = 0;
  InflateResult referenceResult = inflateBitSerially(bytes, reference.get(), input.capacity, referenceProduced);

  require(fastResult == referenceResult, "both inflaters give the same result");
  if (fastResult != InflateResult::kOk) return 0;
  require(fastProduced == referenceProduced && std::memcmp(fast.get(), reference.get(), fastProduced) == 0,
          "both inflaters give the same bytes");
  return 0;
}
