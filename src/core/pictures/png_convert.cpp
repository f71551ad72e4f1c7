/*
 * Turns one reconstructed PNG row into DIB pixels and spreads the pixels of an interlace pass over
 * a full DIB row. convertRow does a plain copy, a widening from 2 to 4 bits or a byte selection,
 * as the format says. placePassRow takes that output, so it counts in DIB bits and not in PNG
 * bits.
 */
#include "core/pictures/png_convert.h"

#include <cstring>

namespace zorvi {
namespace {

// Pixels of fewer than 8 bits fill each byte from its most significant bit.
unsigned shiftOf(uint64_t index, unsigned bits) {
  // Pixel 5 of a 2-bit row starts at bit 10, so the shift is 8 - 2 - 2 = 4: bits 5 and 4 of byte
  // 1.
  return 8 - bits - static_cast<unsigned>(index * bits % 8);
}

unsigned subBytePixel(const uint8_t* row, uint64_t index, unsigned bits) {
  return row[index * bits / 8] >> shiftOf(index, bits) & ((1u << bits) - 1);
}

void expandTwoBitToFour(const uint8_t* row, uint32_t pixels, uint8_t* out) {
  for (uint32_t i = 0; i < pixels; i += 2) {
    unsigned high = subBytePixel(row, i, 2);
    // An odd count leaves no pixel for the last low nibble, which becomes 0.
    unsigned low = i + 1 < pixels ? subBytePixel(row, i + 1, 2) : 0;
    out[i / 2] = static_cast<uint8_t>(high << 4 | low);
  }
}

// The commonest conversion, R, G, B to B, G, R, with its offsets known when compiling.
void swapRedAndBlue(const uint8_t* row, uint32_t pixels, uint8_t* out) {
  for (uint32_t x = 0; x < pixels; x++, row += 3, out += 3) {
    out[0] = row[2];
    out[1] = row[1];
    out[2] = row[0];
  }
}

void pickBytes(const PngFormat& format, const uint8_t* row, uint32_t pixels, uint8_t* out) {
  // Only 8-bit truecolour has 24-bit rows, and its picks are 2, 1, 0, so the shortcut gives the
  // loop's result.
  if (format.pngBits == 24) {
    swapRedAndBlue(row, pixels, out);
    return;
  }
  unsigned pngBytes = format.pngBits / 8u;
  unsigned dibBytes = format.dibBits / 8u;
  for (uint32_t x = 0; x < pixels; x++, row += pngBytes) {
    for (unsigned k = 0; k < dibBytes; k++) *out++ = row[format.picks[k]];
  }
}

}  // namespace

void convertRow(const PngFormat& format, const uint8_t* row, uint32_t pixels, uint8_t* out) {
  switch (format.conversion) {
    case PixelConversion::kCopy:
      std::memcpy(out, row, static_cast<size_t>(rowBytes(pixels, format.pngBits)));
      break;
    case PixelConversion::kTwoBitToFour: expandTwoBitToFour(row, pixels, out); break;
    case PixelConversion::kPickBytes: pickBytes(format, row, pixels, out); break;
  }
}

void placePassRow(const uint8_t* converted, uint32_t pixels, unsigned dibBits, const Pass& pass,
                  uint8_t* dibRow) {
  for (uint32_t k = 0; k < pixels; k++) {
    uint64_t x = pass.startColumn + uint64_t{k} * pass.columnStep;
    if (dibBits >= 8) {
      size_t bytes = dibBits / 8;
      std::memcpy(dibRow + x * bytes, converted + k * bytes, bytes);
    } else {
      // The OR keeps the neighbours that other passes put in the same byte.
      dibRow[x * dibBits / 8] |= static_cast<uint8_t>(subBytePixel(converted, k, dibBits)
                                                      << shiftOf(x, dibBits));
    }
  }
}

}  // namespace zorvi
