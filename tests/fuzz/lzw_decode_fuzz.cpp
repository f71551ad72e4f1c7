// lzwDecode over any bytes: one of its documented results, output only on success and never
// above kLzwMaxOutput bytes, and decoded bytes that the encoder's stream gives back unchanged.
#include <cstring>
#include <vector>

#include "core/content/lzw_decoder.h"
#include "core/content/lzw_encoder.h"
#include "fuzz_support.h"

using namespace zorvi;
using zorvi::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LzwDecoded decoded = lzwDecode(data, size);
  require(decoded.result == kLzwOk || decoded.result == kLzwNoCode || decoded.result == kLzwBadStream,
          "lzwDecode gives ok, no code or bad stream for bytes in memory");
  if (decoded.result != kLzwOk) {
    require(decoded.output.data() == nullptr, "a failed decode hands out no output");
    return 0;
  }
  const ByteBuffer& output = decoded.output;
  require(output.size() >= 1 && output.size() <= kLzwMaxOutput,
          "a stream decodes to 1 to kLzwMaxOutput bytes");

  std::vector<uint8_t> encoded = lzwEncode(output.data(), output.size());
  LzwDecoded again = lzwDecode(encoded.data(), encoded.size());
  require(again.result == kLzwOk && again.output.size() == output.size() &&
              std::memcmp(again.output.data(), output.data(), output.size()) == 0,
          "the encoder's stream of decoded bytes decodes to the same bytes");
  return 0;
}
