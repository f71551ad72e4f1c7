// What the PNG header implies: the pixel formats this decoder accepts and the DIB format each
// becomes, the Adam7 pass geometry, and the sizes of rows and of the whole raw image data.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

enum class PixelConversion {
  kCopy,          // the PNG row is already the DIB row
  kTwoBitToFour,  // each 2-bit value becomes the same 4-bit value
  kPickBytes,     // each DIB byte is one byte of the PNG pixel, see `picks`
};

enum class ColourTable { kNone, kGreyRamp, kPalette };

struct PngFormat {
  uint8_t colourType;
  uint8_t bitDepth;
  uint8_t pngBits;  // bits per pixel of the PNG rows
  uint8_t dibBits;  // bits per pixel of the DIB
  ColourTable table;
  PixelConversion conversion;
  // For kPickBytes: the offsets in a PNG pixel of the DIB pixel's bytes (blue, green, red,
  // alpha; or grey), taking the most significant byte of 16-bit samples.
  uint8_t picks[4];
};

// The format of a colour type and bit depth pair, or null if PNG does not allow the pair.
const PngFormat* findPngFormat(uint8_t colourType, uint8_t bitDepth);

// One pass of the image: every pixel for a plain image, one of the seven Adam7 passes otherwise.
struct Pass {
  uint32_t startColumn;
  uint32_t startRow;
  uint32_t columnStep;
  uint32_t rowStep;
};

struct PassList {
  const Pass* passes;
  int count;
};

PassList passesOf(uint8_t interlace);
uint32_t passWidth(const Pass& pass, uint32_t width);
uint32_t passHeight(const Pass& pass, uint32_t height);

// Bytes of `pixels` pixels of `bits` bits each, the last byte filled up.
uint64_t rowBytes(uint64_t pixels, unsigned bits);

// The bytes of a bitmap of width × height pixels of `bits` bits, its rows padded to 4 bytes.
uint64_t dibImageBytes(uint32_t width, uint32_t height, unsigned bits);

// The size of the inflated image data: every non-empty pass row with its filter byte. False if it
// does not fit 32 bits.
bool rawImageSize(uint32_t width, uint32_t height, unsigned pngBits, uint8_t interlace,
                  uint32_t& size);

}  // namespace zorvi
