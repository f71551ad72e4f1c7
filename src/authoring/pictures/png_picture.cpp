#include "authoring/pictures/png_picture.h"

#include <cstdint>
#include <limits>

#include "core/pictures/bmp_file.h"

namespace zorvi {

namespace {

// Runs the steps that need a loaded decoder; the caller releases it.
PngResult decodeLoaded(PngDecoder& decoder, DecodedPng& decoded) {
  PngResult result = inflate(decoder);
  if (result == PngResult::kOk) result = describeDib(decoder, decoded.format);
  if (result != PngResult::kOk) return result;
  decoded.pixels.assign(decoded.format.imageSize, 0);
  return writeDibPixels(decoder, decoded.pixels.data(), decoded.format.stride);
}

}  // namespace

PngResult decodePng(const Bytes& file, DecodedPng& decoded) {
  if (file.size() > std::numeric_limits<uint32_t>::max()) return PngResult::kTooLarge;
  PngDecoder decoder;
  reset(decoder);
  PngResult result = loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size()));
  if (result == PngResult::kOk) result = decodeLoaded(decoder, decoded);
  release(decoder);
  return result;
}

Bytes bmpFileOf(const DecodedPng& decoded) {
  Bytes file(bmpFileSize(decoded.format));
  writeBmpFile(decoded.format, decoded.pixels.data(), file.data());
  return file;
}

}  // namespace zorvi
