// The size a picture takes when scaled to touch a box, as the picture loader's fitBitmap
// computes it before stretching.
#pragma once

#include <cstdint>

namespace zorvi {

struct FittedSize {
  int32_t width;
  int32_t height;
};

// Scales width × height by min(maxWidth / width, maxHeight / height), enlarging small pictures
// too, and truncates. The arithmetic has a 64-bit significand (long double on x86), so a 45 × 50
// picture in a 260 × 260 box gives 233 × 260. A side that truncates to 0 is given 1 pixel. An
// empty picture or box (a side of 0 or less) gives 0 × 0: there is nothing to draw.
FittedSize fitSize(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight);

}  // namespace zorvi
