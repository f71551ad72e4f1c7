// Turning a picture the way its EXIF orientation says the camera was held.
#pragma once

#include "authoring/pictures/rgb_picture.h"

namespace zorvi {

// Orientations 5 to 8 store the picture on its side: upright, its width and height swap.
bool swapsSides(int orientation);

// The picture as it is meant to be seen, for EXIF orientations 1 to 8: 2 mirrored left to right,
// 3 turned half round, 4 mirrored top to bottom, 5 mirrored across the diagonal from the top left,
// 6 turned a quarter clockwise, 7 mirrored across the other diagonal, 8 turned a quarter
// anticlockwise. Any other value leaves it as it is.
RgbPicture turnedUpright(const RgbPicture& stored, int orientation);

}  // namespace zorvi
