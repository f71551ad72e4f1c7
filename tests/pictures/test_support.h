// Helpers of the picture tests: byte sources, hand-made PNG files, and the whole decode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/pictures/inflater.h"
#include "core/pictures/png_decoder.h"

namespace zorvi::test {

using Bytes = std::vector<uint8_t>;

Bytes fromHex(const std::string& hex);
Bytes readFile(const std::string& path);
std::string pngSuitePath(const std::string& name);

// A byte source over one contiguous buffer.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(const Bytes& bytes) : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  bool nextByte(uint8_t& byte) override {
    if (next_ == end_) return false;
    byte = *next_++;
    return true;
  }
  size_t remaining() const { return static_cast<size_t>(end_ - next_); }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
};

// PNG files built chunk by chunk, with correct CRCs unless a test spoils them.
Bytes chunk(const std::string& type, const Bytes& data);
Bytes headerData(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
                 uint8_t interlace = 0, uint8_t compression = 0, uint8_t filter = 0);
Bytes zlibCompress(const Bytes& data);
Bytes pngFile(const std::vector<Bytes>& chunks);
// A file of IHDR, one IDAT with `rows` (filter bytes included) and IEND.
Bytes simplePng(const Bytes& header, const Bytes& rows);

enum class Step { kLoad, kInflate, kDescribe, kWrite, kDone };

// The result of running every decoder step on a file, stopping at the first failure.
struct Decoded {
  Step failedStep = Step::kDone;
  PngResult result = PngResult::kOk;
  DibFormat format{};
  Bytes pixels;  // format.imageSize bytes, zero where nothing was written
};

Decoded decodePng(const Bytes& file);

// The value (sub-byte DIBs) or bytes (8 bits and more) of DIB pixel (x, y).
Bytes dibPixel(const Decoded& decoded, uint32_t x, uint32_t y);

}  // namespace zorvi::test
