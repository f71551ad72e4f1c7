/*
 * Builds the upright picture row by row, looking up for each of its pixels the stored pixel that
 * belongs there, so that each output pixel is written once and in order.
 */
#include "authoring/pictures/upright.h"

#include <cstddef>

namespace zorvi {

bool swapsSides(int orientation) {
  return orientation >= 5 && orientation <= 8;
}

RgbPicture turnedUpright(const RgbPicture& stored, int orientation) {
  if (orientation < 2 || orientation > 8) return stored;
  const int32_t w = stored.width;
  const int32_t h = stored.height;
  RgbPicture upright;
  upright.width = swapsSides(orientation) ? h : w;
  upright.height = swapsSides(orientation) ? w : h;
  upright.samples.resize(stored.samples.size());
  uint8_t* out = upright.samples.data();
  for (int32_t y = 0; y < upright.height; ++y) {
    for (int32_t x = 0; x < upright.width; ++x, out += 3) {
      // The stored pixel that lands on (x, y) of the upright picture.
      int32_t sx = x, sy = y;
      // For orientation 6 and a stored picture of 4 x 3, the upright one is 3 x 4 and its (0, 0)
      // comes from sx = 0, sy = 2: the bottom left corner moves to the top left, a quarter turn
      // clockwise.
      switch (orientation) {
        case 2: sx = w - 1 - x; break;
        case 3: sx = w - 1 - x; sy = h - 1 - y; break;
        case 4: sy = h - 1 - y; break;
        case 5: sx = y; sy = x; break;
        case 6: sx = y; sy = h - 1 - x; break;
        case 7: sx = w - 1 - y; sy = h - 1 - x; break;
        case 8: sx = w - 1 - y; sy = x; break;
      }
      const uint8_t* in = stored.samples.data() + 3 * (static_cast<size_t>(sy) * static_cast<size_t>(w) + sx);
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    }
  }
  return upright;
}

}  // namespace zorvi
