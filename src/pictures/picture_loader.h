// Pictures from the player's own resources, scaled into a box: JPEG, BMP and GIF through the
// OLE picture loader, PNG (stored as raw data) through the program's own decoder.
#pragma once

#include <windows.h>

namespace zorvi {

constexpr int kPictureBox = 260;
constexpr int kScrambledPictureIds = 10000;  // identifiers above this are stored scrambled

// A screen-compatible bitmap owned by the caller, or null when there is no usable picture.
HBITMAP loadPicture(HMODULE module, int id, const char* type, int maxWidth, int maxHeight);

}  // namespace zorvi
