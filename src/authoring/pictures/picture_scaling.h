// Pictures made larger, and laid on a white picture of another size.
#pragma once

#include <cstdint>

#include "authoring/pictures/rgb_picture.h"

namespace zorvi {

// The picture enlarged to width × height (at least its own size) by the stb resizer's default
// filter, as a viewer enlarges a small picture.
RgbPicture enlarged(const RgbPicture& picture, int32_t width, int32_t height);

// A white width × height picture with `picture` (no larger) in its middle.
RgbPicture centredOnWhite(const RgbPicture& picture, int32_t width, int32_t height);

}  // namespace zorvi
