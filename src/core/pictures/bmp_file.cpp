/*
 * Lays out a bitmap file in a buffer the caller provides: file header, info header, colour table,
 * then pixels. The size functions and the writer must agree on this layout, since the pixel offset
 * stored in the header is also where the writer stops.
 */
#include "core/pictures/bmp_file.h"

#include <cstring>

namespace zorvi {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kColourSize = 4;

// Writes the little-endian fields of the headers one after another.
struct FieldWriter {
  uint8_t* at;

  void put(uint32_t value, int bytes) {
    // Shifting sends the lowest byte first whatever the host's byte order.
    for (int i = 0; i < bytes; i++) *at++ = static_cast<uint8_t>(value >> (8 * i));
  }
};

size_t pixelOffset(const DibFormat& format) {
  // With 256 colours the pixels start at 14 + 40 + 1024 = 1078.
  return kFileHeaderSize + kInfoHeaderSize + kColourSize * format.colourCount;
}

}  // namespace

size_t bmpFileSize(const DibFormat& format) { return pixelOffset(format) + format.imageSize; }

uint8_t* writeBmpHeaders(const DibFormat& format, uint8_t* file) {
  FieldWriter out{file};
  out.put('B' | 'M' << 8, 2);
  out.put(static_cast<uint32_t>(bmpFileSize(format)), 4);
  out.put(0, 4);  // two reserved words
  out.put(static_cast<uint32_t>(pixelOffset(format)), 4);

  out.put(kInfoHeaderSize, 4);
  out.put(static_cast<uint32_t>(format.width), 4);
  // The cast keeps the two's-complement bits, so a negative height survives as written.
  out.put(static_cast<uint32_t>(format.height), 4);
  out.put(1, 2);  // planes
  out.put(format.bitCount, 2);
  out.put(0, 4);  // BI_RGB
  out.put(format.imageSize, 4);
  out.put(0, 4);  // horizontal and vertical resolution
  out.put(0, 4);
  out.put(format.coloursUsed, 4);
  out.put(0, 4);  // colours important

  for (uint32_t i = 0; i < format.colourCount; i++) {
    const DibColour& colour = format.colours[i];
    *out.at++ = colour.blue;
    *out.at++ = colour.green;
    *out.at++ = colour.red;
    *out.at++ = colour.reserved;
  }
  return out.at;
}

void writeBmpFile(const DibFormat& format, const uint8_t* pixels, uint8_t* file) {
  // Copies imageSize bytes, so `pixels` must hold that many and must not overlap `file`.
  std::memcpy(writeBmpHeaders(format, file), pixels, format.imageSize);
}

}  // namespace zorvi
