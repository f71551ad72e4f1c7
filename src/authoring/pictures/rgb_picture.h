// A picture as plain 8-bit red, green and blue samples: what the player draws, with no colour
// table and no alpha.
#pragma once

#include <cstdint>
#include <vector>

namespace zorvi {

struct RgbPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> samples;  // top-down rows of width × 3 bytes: R, G, B
};

}  // namespace zorvi
