/*
 * Finds the width and height that a JPEG or BMP declares, without decoding pixels. The leading
 * bytes choose the parser, which checks the size before it reads further. The result is built in a
 * local and handed over only when both sides are positive, so a failure leaves the caller's
 * dimensions as they were.
 */
#include "core/pictures/picture_header.h"

namespace zorvi {

namespace {

constexpr uint32_t kBmpCoreHeaderSize = 12;  // BITMAPCOREHEADER: 16-bit sides
constexpr uint32_t kBmpInfoHeaderSize = 40;  // BITMAPINFOHEADER and its longer successors
constexpr size_t kBmpSidesOffset = 18;

uint32_t readBigEndian16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t readLittleEndian16(const uint8_t* p) { return p[0] | uint32_t{p[1]} << 8; }
uint32_t readLittleEndian32(const uint8_t* p) { return readLittleEndian16(p) | readLittleEndian16(p + 2) << 16; }

// SOF0 to SOF15 start a frame; C4 (Huffman tables), C8 (reserved) and CC (arithmetic
// conditioning) share the range without being one.
bool isFrameHeader(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that carry no length: TEM, RST0 to RST7 and a second SOI.
bool standsAlone(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

bool readJpegDimensions(const uint8_t* bytes, size_t size, PictureDimensions& dimensions) {
  // Starts after the two SOI bytes; each pass then expects `at` on a marker's 0xFF.
  size_t at = 2;
  while (at + 1 < size) {
    if (bytes[at] != 0xFF) return false;
    const uint8_t marker = bytes[at + 1];
    at += 2;
    if (marker == 0xFF) {  // fill byte before the marker
      // The second 0xFF may itself open the marker: FF FF C0 is retried as FF C0.
      at -= 1;
      continue;
    }
    if (standsAlone(marker)) continue;
    if (marker == 0xD9 || marker == 0xDA || at + 2 > size) return false;  // end or scan before a frame
    const size_t length = readBigEndian16(bytes + at);
    // The length includes its own two bytes, so adding it to `at` lands on the next marker.
    if (length < 2 || at + length > size) return false;
    if (isFrameHeader(marker)) {
      // Two bytes of length, one of sample precision, then two each of height and width.
      if (length < 7) return false;
      dimensions.height = static_cast<int32_t>(readBigEndian16(bytes + at + 3));
      dimensions.width = static_cast<int32_t>(readBigEndian16(bytes + at + 5));
      return true;
    }
    at += length;
  }
  return false;
}

bool readBmpDimensions(const uint8_t* bytes, size_t size, PictureDimensions& dimensions) {
  if (size < kBmpSidesOffset + 4) return false;
  const uint32_t headerSize = readLittleEndian32(bytes + 14);
  if (headerSize == kBmpCoreHeaderSize) {
    dimensions.width = static_cast<int32_t>(readLittleEndian16(bytes + kBmpSidesOffset));
    dimensions.height = static_cast<int32_t>(readLittleEndian16(bytes + kBmpSidesOffset + 2));
    return true;
  }
  // Sides are 32 bits wide here, so 26 bytes are needed instead of the core header's 22.
  if (headerSize < kBmpInfoHeaderSize || size < kBmpSidesOffset + 8) return false;
  dimensions.width = static_cast<int32_t>(readLittleEndian32(bytes + kBmpSidesOffset));
  const auto height = static_cast<int32_t>(readLittleEndian32(bytes + kBmpSidesOffset + 4));
  // Its negation does not fit in int32_t, and signed overflow is undefined.
  if (height == INT32_MIN) return false;
  dimensions.height = height < 0 ? -height : height;  // negative: rows stored top-down
  return true;
}

bool readDeclaredDimensions(const uint8_t* bytes, size_t size, PictureDimensions& dimensions) {
  if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return readJpegDimensions(bytes, size, dimensions);
  }
  if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return readBmpDimensions(bytes, size, dimensions);
  return false;
}

}  // namespace

bool readPictureDimensions(const uint8_t* bytes, size_t size, PictureDimensions& dimensions) {
  PictureDimensions read{};
  if (bytes == nullptr || !readDeclaredDimensions(bytes, size, read)) return false;
  // Catches a zero side in either format, and a BMP width that is negative as a signed value.
  if (read.width <= 0 || read.height <= 0) return false;
  dimensions = read;
  return true;
}

}  // namespace zorvi
