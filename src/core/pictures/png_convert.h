// Converting reconstructed PNG rows into DIB pixels, and placing Adam7 pass pixels.
#pragma once

#include <cstdint>

#include "core/pictures/png_format.h"

namespace zorvi {

// Converts `pixels` pixels of a reconstructed PNG row into DIB pixels: writes exactly
// rowBytes(pixels, format.dibBits) bytes to `out`.
void convertRow(const PngFormat& format, const uint8_t* row, uint32_t pixels, uint8_t* out);

// Copies the `pixels` pixels of a converted pass row into the DIB row at the pass's columns.
// Pixels of fewer than 8 bits are combined into the row, which must start cleared.
void placePassRow(const uint8_t* converted, uint32_t pixels, unsigned dibBits, const Pass& pass,
                  uint8_t* dibRow);

}  // namespace zorvi
