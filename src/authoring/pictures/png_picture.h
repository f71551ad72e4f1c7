// A PNG decoded as the player decodes it: the DIB its own decoder makes, before any scaling.
#pragma once

#include <vector>

#include "authoring/files/bytes.h"
#include "core/pictures/dib_format.h"
#include "core/pictures/png_decoder.h"

namespace zorvi {

struct DecodedPng {
  DibFormat format{};
  std::vector<uint8_t> pixels;  // format.imageSize bytes of top-down rows
};

// Runs the player's decoder over the whole file: chunk walk, inflate, unfiltering, conversion.
PngResult decodePng(const Bytes& file, DecodedPng& decoded);

// The same decode written straight into the pixels of a .bmp file, with no copy of the picture
// between: the bitmap's format and the whole file.
PngResult decodePngToBmp(const Bytes& file, DibFormat& format, Bytes& bmp);

}  // namespace zorvi
