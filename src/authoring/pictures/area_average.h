// Shrinking a picture by area averaging: a decoded PNG in the colours the player draws it with, or
// any picture a row of R, G, B samples at a time.
#pragma once

#include <cstdint>
#include <functional>

#include "authoring/pictures/png_picture.h"
#include "authoring/pictures/rgb_picture.h"

namespace zorvi {

// Each pixel of the width × height result is the mean of the source pixels it covers, each
// weighted by the part of it that is covered, rounded to the nearest value. Indexed and grey
// pixels take their colour-table entry; alpha is left out, as the player draws into a bitmap
// without it. False, with nothing written, unless 1 <= width <= the picture's width and the same
// for the heights.
bool shrinkByAreaAveraging(const DecodedPng& decoded, int32_t width, int32_t height, RgbPicture& shrunk);

// Pixels of one source row: `step` bytes each, red, green and blue first.
struct SourceRow {
  const uint8_t* pixels;
  size_t step;
};

// Row y of a picture: its own pixels, or R, G, B samples it writes into `rgb`, which holds a row
// of 3-byte pixels.
using RgbRowReader = std::function<SourceRow(uint32_t y, uint8_t* rgb)>;

// The same for a sourceWidth × sourceHeight picture of any kind, read a row at a time.
bool shrinkRowsByAreaAveraging(uint32_t sourceWidth, uint32_t sourceHeight, const RgbRowReader& readRow, int32_t width,
                               int32_t height, RgbPicture& shrunk);

}  // namespace zorvi
