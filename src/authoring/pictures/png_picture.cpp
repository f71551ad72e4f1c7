/*
 * Turns PNG bytes into DIB pixels, either in a buffer or inside a bitmap file. Both entry points
 * go through decodeWith, which loads, inflates and describes the picture before it hands the
 * decoder to their own writing step. That order matters, because the writing step sizes its buffer
 * from the format just described.
 */
#include "authoring/pictures/png_picture.h"

#include <cstdint>
#include <limits>

#include "core/pictures/bmp_file.h"

namespace zorvi {

namespace {

// The player blits a 32-bit DIB and its fourth byte goes unused, but a viewer of a 32-bit .bmp
// may blend by it: the file gets the three colour bytes only.
DecodedPng withoutFourthByte(const DecodedPng& decoded) {
  DecodedPng solid;
  solid.format = decoded.format;
  solid.format.bitCount = 24;
  // Rows of a DIB end on a 4-byte boundary: a width of 5 needs 15 bytes and gets a stride of 16.
  solid.format.stride = (static_cast<uint32_t>(decoded.format.width) * 3 + 3) & ~3u;
  // Counted from the byte sizes and not from the height, whose sign can mark the row order. A zero
  // stride gives no rows instead of a division by zero.
  const uint32_t rows = decoded.format.stride == 0 ? 0 : decoded.format.imageSize / decoded.format.stride;
  solid.format.imageSize = solid.format.stride * rows;
  solid.pixels.assign(solid.format.imageSize, 0);
  for (uint32_t row = 0; row < rows; ++row) {
    const uint8_t* from = decoded.pixels.data() + static_cast<size_t>(row) * decoded.format.stride;
    uint8_t* to = solid.pixels.data() + static_cast<size_t>(row) * solid.format.stride;
    for (int32_t x = 0; x < decoded.format.width; ++x, from += 4, to += 3) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
  return solid;
}

// Runs `write` on a decoder loaded from the file, inflated and described, and releases it.
template <typename Write>
PngResult decodeWith(const Bytes& file, DibFormat& format, Write write) {
  if (file.size() > std::numeric_limits<uint32_t>::max()) return PngResult::kTooLarge;
  PngDecoder decoder;
  PngResult result = loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size()));
  // Each step runs after the success of the one before, so the first failure is the result and
  // `write` sees a filled-in format.
  if (result == PngResult::kOk) result = inflate(decoder);
  if (result == PngResult::kOk) result = describeDib(decoder, format);
  if (result == PngResult::kOk) result = write(decoder);
  return result;
}

PngResult writeDecoded(const PngDecoder& decoder, DecodedPng& decoded) {
  decoded.pixels.assign(decoded.format.imageSize, 0);
  return writeDibPixels(decoder, decoded.pixels.data(), decoded.format.stride);
}

}  // namespace

PngResult decodePng(const Bytes& file, DecodedPng& decoded) {
  // The lambda reads decoded.format, which is the same object that decodeWith fills through its
  // `format` reference.
  return decodeWith(file, decoded.format, [&decoded](const PngDecoder& decoder) { return writeDecoded(decoder, decoded); });
}

PngResult decodePngToBmp(const Bytes& file, DibFormat& format, Bytes& bmp) {
  return decodeWith(file, format, [&format, &bmp](const PngDecoder& decoder) {
    if (format.bitCount == 32) {
      DecodedPng decoded;
      decoded.format = format;
      const PngResult result = writeDecoded(decoder, decoded);
      const DecodedPng solid = withoutFourthByte(decoded);
      // The caller gets the 24-bit format, which matches the file written below and not the
      // decoder's own output.
      format = solid.format;
      bmp.assign(bmpFileSize(format), 0);
      writeBmpFile(format, solid.pixels.data(), bmp.data());
      return result;
    }
    bmp.assign(bmpFileSize(format), 0);
    // writeBmpHeaders runs first, as an argument, and returns the place in `bmp` where the pixels
    // start.
    return writeDibPixels(decoder, writeBmpHeaders(format, bmp.data()), format.stride);
  });
}

}  // namespace zorvi
