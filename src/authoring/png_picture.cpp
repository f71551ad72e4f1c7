/*
 * Decodes a PNG held in memory to separate pixels or straight into a .bmp file, both through one
 * shared sequence of load, inflate and describe that ends in a callback.
 */
#include "authoring/png_picture.h"

#include <cstdint>
#include <limits>

#include "pictures/bmp_file.h"

namespace zorvi {

namespace {

// Runs `write` on a decoder loaded from the file, inflated and described, and releases it.
template <typename Write>
PngResult decodeWith(const Bytes& file, DibFormat& format, Write write) {
  // The loader takes a 32-bit length, and the cast below would cut a longer one short.
  if (file.size() > std::numeric_limits<uint32_t>::max()) return PngResult::kTooLarge;
  PngDecoder decoder;
  reset(decoder);
  PngResult result = loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size()));
  if (result == PngResult::kOk) result = inflate(decoder);
  if (result == PngResult::kOk) result = describeDib(decoder, format);
  if (result == PngResult::kOk) result = write(decoder);
  release(decoder);
  return result;
}

}  // namespace

PngResult decodePng(const Bytes& file, DecodedPng& decoded) {
  return decodeWith(file, decoded.format, [&decoded](const PngDecoder& decoder) {
    decoded.pixels.assign(decoded.format.imageSize, 0);
    return writeDibPixels(decoder, decoded.pixels.data(), decoded.format.stride);
  });
}

PngResult decodePngToBmp(const Bytes& file, DibFormat& format, Bytes& bmp) {
  return decodeWith(file, format, [&format, &bmp](const PngDecoder& decoder) {
    // The whole file is allocated first, because writeBmpHeaders returns the place inside it where
    // the pixels are then written.
    bmp.assign(bmpFileSize(format), 0);
    return writeDibPixels(decoder, writeBmpHeaders(format, bmp.data()), format.stride);
  });
}

}  // namespace zorvi
