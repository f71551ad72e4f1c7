// Shrinking a decoded PNG by area averaging, in the colours the player draws it with.
#pragma once

#include <cstdint>

#include "authoring/pictures/png_picture.h"
#include "authoring/pictures/rgb_picture.h"

namespace zorvi {

// Each pixel of the width × height result is the mean of the source pixels it covers, each
// weighted by the part of it that is covered, rounded to the nearest value. Indexed and grey
// pixels take their colour-table entry; alpha is left out, as the player draws into a bitmap
// without it. False, with nothing written, unless 1 <= width <= the picture's width and the same
// for the heights.
bool shrinkByAreaAveraging(const DecodedPng& decoded, int32_t width, int32_t height, RgbPicture& shrunk);

}  // namespace zorvi
