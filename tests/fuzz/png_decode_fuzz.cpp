// The PNG decoder over any file, through every step to the converted pixels: each step gives one
// of its results, the bitmap description holds together, and the pixels are written into a block
// of exactly the size describeDib asks for. Images above 4 megapixels are passed over before
// their data is inflated, so that a header promising a huge image costs no huge block.
#include <memory>

#include "fuzz_support.h"
#include "core/pictures/png_decoder.h"

using namespace zorvi;
using zorvi::fuzz::require;

namespace {

constexpr uint64_t kMaxPixels = uint64_t{1} << 22;

bool isPngResult(PngResult result) {
  int code = static_cast<int>(result);
  return code <= 0 && code >= static_cast<int>(PngResult::kStrideTooSmall);
}

void requireFormat(const PngDecoder& decoder, const DibFormat& format) {
  require(format.width == static_cast<int32_t>(decoder.width) &&
              format.height == -static_cast<int32_t>(decoder.height),
          "the bitmap has the image's size and runs top-down");
  require(format.stride % 4 == 0 && uint64_t{format.stride} * 8 >= uint64_t{decoder.width} * format.bitCount,
          "bitmap rows are padded to 4 bytes and hold a whole image row");
  require(uint64_t{format.stride} * decoder.height == format.imageSize, "the pixel memory is stride × height");
  require(format.colourCount <= kMaxDibColours, "the colour table fits its 256 entries");
}

PngResult decode(PngDecoder& decoder, const uint8_t* data, size_t size) {
  PngResult result = loadFromBytes(decoder, data, static_cast<uint32_t>(size));
  if (result != PngResult::kOk) return result;
  if (uint64_t{decoder.width} * decoder.height > kMaxPixels) return PngResult::kOk;
  result = inflate(decoder);
  if (result != PngResult::kOk) return result;
  DibFormat format;
  result = describeDib(decoder, format);
  if (result != PngResult::kOk) return result;
  requireFormat(decoder, format);
  std::unique_ptr<uint8_t[]> pixels(new uint8_t[format.imageSize]);
  return writeDibPixels(decoder, pixels.get(), format.stride);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX) return 0;
  PngDecoder decoder;
  PngResult result = decode(decoder, data, size);
  require(isPngResult(result), "every decoder step gives one of its results");
  reset(decoder);
  require(decoder.state == kPngEmpty && decoder.raw.data() == nullptr, "reset empties the decoder");
  return 0;
}
