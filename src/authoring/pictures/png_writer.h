// Writing a picture as a PNG file that the player's decoder reads.
#pragma once

#include "authoring/files/bytes.h"
#include "authoring/pictures/rgb_picture.h"

namespace zorvi {

// An 8-bit truecolour, non-interlaced PNG: IHDR, one IDAT and IEND, each with its CRC. Each row
// takes the filter whose bytes, read as signed, have the smallest sum of absolute values (ties to
// the lower filter type); zlib compresses the rows at level 9. False, with `png` cleared, for an
// empty picture, samples that do not match its size, one too large for a single IDAT chunk, or
// when zlib fails.
bool writePng(const RgbPicture& picture, Bytes& png);

}  // namespace zorvi
