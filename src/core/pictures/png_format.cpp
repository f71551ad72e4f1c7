/*
 * Maps a PNG colour type and bit depth to a DIB layout and works out pass and row sizes. A plain
 * image is treated as a single pass with steps of 1, so sizing and writing use the same loop for
 * both interlace methods. rawImageSize and the row writer must agree on these sizes, because the
 * writer steps through the raw data by them.
 */
#include "core/pictures/png_format.h"

namespace zorvi {
namespace {

constexpr uint8_t kGrey = 0;
constexpr uint8_t kTruecolour = 2;
constexpr uint8_t kIndexed = 3;
constexpr uint8_t kGreyAlpha = 4;
constexpr uint8_t kTruecolourAlpha = 6;

using PC = PixelConversion;
using CT = ColourTable;

// Widening 2-bit pixels to 4 keeps their values, so palette indices stay valid and a grey ramp
// needs just four entries: 0, 85, 170, 255. Grey with alpha loses its alpha; truecolour keeps it
// as the fourth byte.
constexpr PngFormat kFormats[] = {
    {kGrey, 1, 1, 1, CT::kGreyRamp, PC::kCopy, {}},
    {kGrey, 2, 2, 4, CT::kGreyRamp, PC::kTwoBitToFour, {}},
    {kGrey, 4, 4, 4, CT::kGreyRamp, PC::kCopy, {}},
    {kGrey, 8, 8, 8, CT::kGreyRamp, PC::kCopy, {}},
    {kGrey, 16, 16, 8, CT::kGreyRamp, PC::kPickBytes, {0}},
    {kTruecolour, 8, 24, 24, CT::kNone, PC::kPickBytes, {2, 1, 0}},
    {kTruecolour, 16, 48, 24, CT::kNone, PC::kPickBytes, {4, 2, 0}},
    {kIndexed, 1, 1, 1, CT::kPalette, PC::kCopy, {}},
    {kIndexed, 2, 2, 4, CT::kPalette, PC::kTwoBitToFour, {}},
    {kIndexed, 4, 4, 4, CT::kPalette, PC::kCopy, {}},
    {kIndexed, 8, 8, 8, CT::kPalette, PC::kCopy, {}},
    {kGreyAlpha, 8, 16, 8, CT::kGreyRamp, PC::kPickBytes, {0}},
    {kGreyAlpha, 16, 32, 8, CT::kGreyRamp, PC::kPickBytes, {0}},
    {kTruecolourAlpha, 8, 32, 32, CT::kNone, PC::kPickBytes, {2, 1, 0, 3}},
    {kTruecolourAlpha, 16, 64, 32, CT::kNone, PC::kPickBytes, {4, 2, 0, 6}},
};

constexpr Pass kWholeImage[1] = {{0, 0, 1, 1}};
// Listed in the order in which the raw data stores the passes.
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

uint32_t stepsFrom(uint32_t start, uint32_t step, uint32_t size) {
  // Rounds up: width 10, start 4, step 8 gives 13 / 8 = 1, column 4 alone. The test keeps size -
  // start from wrapping.
  return start < size ? (size - start + step - 1) / step : 0;
}

}  // namespace

const PngFormat* findPngFormat(uint8_t colourType, uint8_t bitDepth) {
  for (const PngFormat& format : kFormats) {
    if (format.colourType == colourType && format.bitDepth == bitDepth) return &format;
  }
  return nullptr;
}

PassList passesOf(uint8_t interlace) {
  return interlace == 1 ? PassList{kAdam7, 7} : PassList{kWholeImage, 1};
}

uint32_t passWidth(const Pass& pass, uint32_t width) {
  return stepsFrom(pass.startColumn, pass.columnStep, width);
}

uint32_t passHeight(const Pass& pass, uint32_t height) {
  return stepsFrom(pass.startRow, pass.rowStep, height);
}

uint64_t rowBytes(uint64_t pixels, unsigned bits) { return (pixels * bits + 7) / 8; }

uint64_t dibImageBytes(uint32_t width, uint32_t height, unsigned bits) {
  return (rowBytes(width, bits) + 3) / 4 * 4 * height;
}

bool rawImageSize(uint32_t width, uint32_t height, unsigned pngBits, uint8_t interlace,
                  uint32_t& size) {
  // Rows are at most 2^32 × 64 bits and passes at most 2^32 rows: check before multiplying.
  uint64_t total = 0;
  PassList list = passesOf(interlace);
  for (int i = 0; i < list.count; i++) {
    uint32_t columns = passWidth(list.passes[i], width);
    uint32_t rows = passHeight(list.passes[i], height);
    // An empty pass has no filter bytes either, and skipping it keeps the division below from
    // dividing by zero.
    if (columns == 0 || rows == 0) continue;
    uint64_t row = 1 + rowBytes(columns, pngBits);
    // Compares with the room left, so the total stays within 32 bits.
    if (row > (UINT32_MAX - total) / rows) return false;
    total += row * rows;
  }
  size = static_cast<uint32_t>(total);
  return true;
}

}  // namespace zorvi
