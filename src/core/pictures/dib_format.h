// A portable description of a device-independent bitmap: what the Windows side puts into its
// BITMAPINFO before it creates the DIB section, and what a .bmp file writer needs.
#pragma once

#include <cstdint>

namespace zorvi {

constexpr int kMaxDibColours = 256;

// One colour-table entry, laid out like RGBQUAD.
struct DibColour {
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t reserved;
};

struct DibFormat {
  int32_t width;
  int32_t height;        // negative: the rows run top-down
  uint16_t bitCount;     // 1, 4, 8, 24 or 32
  uint32_t coloursUsed;  // biClrUsed: 0 means a full table of 2^bitCount entries
  uint32_t colourCount;  // entries of `colours` the header implies (0 for 24 and 32 bits)
  uint32_t stride;       // bytes per row, a multiple of 4
  uint32_t imageSize;    // stride × rows: the size of the pixel memory
  DibColour colours[kMaxDibColours];  // entries past colourCount are zero
};

}  // namespace zorvi
