// The DIB side of the PNG decoder: the bitmap's description and the unfiltered, converted rows.
#include <algorithm>
#include <cstring>

#include "core/pictures/png_convert.h"
#include "core/pictures/png_decoder.h"
#include "core/pictures/png_format.h"
#include "core/pictures/png_unfilter.h"

namespace zorvi {
namespace {

// Entry i of n is grey i × 255 / (n − 1).
void fillGreyRamp(DibFormat& dib, uint8_t bitDepth) {
  uint32_t levels = 1u << std::min<uint8_t>(bitDepth, 8);
  for (uint32_t i = 0; i < levels; i++) {
    auto grey = static_cast<uint8_t>(i * 255 / (levels - 1));
    dib.colours[i] = DibColour{grey, grey, grey, 0};
  }
  dib.coloursUsed = levels;
  dib.colourCount = levels;
}

// PLTE entries in order; the indices PLTE leaves undefined stay black.
void fillPalette(const PngDecoder& decoder, DibFormat& dib) {
  dib.coloursUsed = 0;
  dib.colourCount = 1u << dib.bitCount;
  uint32_t defined = std::min(decoder.paletteCount, dib.colourCount);
  for (uint32_t i = 0; i < defined; i++) {
    const uint8_t* rgb = decoder.palette + 3 * i;
    dib.colours[i] = DibColour{rgb[2], rgb[1], rgb[0], 0};
  }
}

// Where the rows of all passes go, and the buffers they pass through.
struct RowWriter {
  const PngFormat& format;
  size_t unit;         // filter unit: bytes per pixel, at least 1
  uint8_t* lines[2];   // reconstructed rows alternate between these
  uint8_t* passRow;    // a converted pass row before placing; null without interlace
  uint8_t* pixels;
  size_t stride;
  const uint8_t* raw;  // the next raw row, at its filter byte
};

bool writePass(RowWriter& w, const Pass& pass, uint32_t width, uint32_t height) {
  uint32_t columns = passWidth(pass, width);
  uint32_t rows = passHeight(pass, height);
  if (columns == 0 || rows == 0) return true;
  auto length = static_cast<size_t>(rowBytes(columns, w.format.pngBits));
  const uint8_t* prior = nullptr;  // the row above a pass's first row counts as zero
  for (uint32_t r = 0; r < rows; r++) {
    uint8_t* line = prior == w.lines[0] ? w.lines[1] : w.lines[0];
    const uint8_t* row = unfilterRow(w.raw[0], w.raw + 1, prior, line, length, w.unit);
    if (row == nullptr) return false;
    w.raw += 1 + length;
    uint8_t* dibRow = w.pixels + (pass.startRow + uint64_t{r} * pass.rowStep) * w.stride;
    if (w.passRow == nullptr) {
      convertRow(w.format, row, columns, dibRow);
    } else {
      convertRow(w.format, row, columns, w.passRow);
      placePassRow(w.passRow, columns, w.format.dibBits, pass, dibRow);
    }
    prior = row;
  }
  return true;
}

}  // namespace

PngResult describeDib(const PngDecoder& decoder, DibFormat& dib) {
  if (decoder.state != kPngInflated) return PngResult::kWrongState;
  const PngFormat& format = *findPngFormat(decoder.colourType, decoder.bitDepth);
  uint64_t stride = (rowBytes(decoder.width, format.dibBits) + 3) / 4 * 4;
  if (decoder.width > INT32_MAX || decoder.height > INT32_MAX ||
      stride > UINT32_MAX / decoder.height) {
    return PngResult::kTooLarge;
  }
  dib = DibFormat{};
  dib.width = static_cast<int32_t>(decoder.width);
  dib.height = -static_cast<int32_t>(decoder.height);
  dib.bitCount = format.dibBits;
  dib.stride = static_cast<uint32_t>(stride);
  dib.imageSize = static_cast<uint32_t>(stride * decoder.height);
  switch (format.table) {
    case ColourTable::kGreyRamp: fillGreyRamp(dib, decoder.bitDepth); break;
    case ColourTable::kPalette: fillPalette(decoder, dib); break;
    case ColourTable::kNone: break;
  }
  return PngResult::kOk;
}

PngResult writeDibPixels(const PngDecoder& decoder, uint8_t* pixels, size_t stride) {
  if (decoder.state != kPngInflated) return PngResult::kWrongState;
  const PngFormat& format = *findPngFormat(decoder.colourType, decoder.bitDepth);
  auto dibRowLength = static_cast<size_t>(rowBytes(decoder.width, format.dibBits));
  if (stride < dibRowLength) return PngResult::kStrideTooSmall;

  // The raw data's size fits 32 bits, so a raw row does too.
  auto lineLength = static_cast<size_t>(rowBytes(decoder.width, format.pngBits));
  bool interlaced = decoder.interlace == 1;
  const size_t bufferSize = 2 * lineLength + (interlaced ? dibRowLength : 0);
  ByteBuffer rowBuffers(static_cast<uint8_t*>(heapAllocate(bufferSize)), bufferSize);
  uint8_t* buffers = rowBuffers.data();
  if (buffers == nullptr) return PngResult::kOutOfMemory;

  // Sub-byte pixels of the passes are combined into the bitmap's bytes, which must start at 0.
  if (interlaced && format.dibBits < 8) std::memset(pixels, 0, stride * decoder.height);
  RowWriter writer{format,
                   std::max<size_t>(format.pngBits / 8u, 1),
                   {buffers, buffers + lineLength},
                   interlaced ? buffers + 2 * lineLength : nullptr,
                   pixels,
                   stride,
                   decoder.raw.data()};
  PassList list = passesOf(decoder.interlace);
  bool written = true;
  for (int i = 0; i < list.count && written; i++) {
    written = writePass(writer, list.passes[i], decoder.width, decoder.height);
  }
  return written ? PngResult::kOk : PngResult::kBadFilter;
}

}  // namespace zorvi
