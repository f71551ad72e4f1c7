/*
 * Builds small JPEG and BMP headers in memory and checks the sides that readPictureDimensions
 * finds in them, or that it refuses them. JPEG files are put together from segments with
 * operator+, and BMP files come from bmp, which fills in little more than the signature, header
 * size and sides. No picture here has pixel data, so the answer must come from the header alone.
 */
#include "core/pictures/picture_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvi {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes segment(uint8_t marker, const Bytes& payload) {
  // The length counts its own two bytes but not the marker: 14 bytes of payload are stored as 00
  // 10. It is written high byte first.
  const size_t length = payload.size() + 2;
  return Bytes{0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)} + payload;
}

// A frame header: precision 8, the sides, one component.
Bytes frame(uint8_t marker, uint16_t width, uint16_t height) {
  // The height comes before the width, as in a JPEG frame header, so swapping the two would show
  // in the cases with unequal sides.
  return segment(marker, {8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                          static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 1, 1, 0x11, 0});
}

const Bytes kStart{0xFF, 0xD8};
const Bytes kApp0 = segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
// Marker 0xC4 lies between the frame markers 0xC0 and 0xCF without being one, so a reader that
// took the whole range would read its sides from this table.
const Bytes kTables = segment(0xC4, Bytes(20, 0)) + segment(0xDB, Bytes(65, 1));
const Bytes kScan = segment(0xDA, {1, 1, 0, 0, 63, 0});

Bytes bmp(uint32_t headerSize, int32_t width, int32_t height) {
  Bytes file(14 + headerSize, 0);
  file[0] = 'B';
  file[1] = 'M';
  auto put32 = [&file](size_t at, uint32_t value) {
    // Low byte first. A height of -130 arrives here as 0xFFFFFF7E and is stored as 7E FF FF FF.
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  put32(14, headerSize);
  // The 12-byte core header has 16-bit sides at 18 and 20; the longer headers have 32-bit ones at
  // 18 and 22.
  if (headerSize == 12) {
    file[18] = static_cast<uint8_t>(width);
    file[19] = static_cast<uint8_t>(width >> 8);
    file[20] = static_cast<uint8_t>(height);
    file[21] = static_cast<uint8_t>(height >> 8);
  } else {
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
  }
  return file;
}

struct DeclaredCase {
  const char* name;
  Bytes bytes;
  // When false, the two sides below are not compared.
  bool read;
  int32_t width;
  int32_t height;
};

class DeclaredDimensions : public testing::TestWithParam<DeclaredCase> {};

TEST_P(DeclaredDimensions, AreReadFromTheHeader) {
  const DeclaredCase& c = GetParam();
  // No case expects -1, so the value shows whether a failed call wrote to the width.
  PictureDimensions dimensions{-1, -1};
  ASSERT_EQ(readPictureDimensions(c.bytes.data(), c.bytes.size(), dimensions), c.read) << c.name;
  if (c.read) {
    EXPECT_EQ(dimensions.width, c.width) << c.name;
    EXPECT_EQ(dimensions.height, c.height) << c.name;
  } else {
    EXPECT_EQ(dimensions.width, -1) << c.name << ": left untouched";
  }
}

// Must stand above the cases, which copy from it while the file's globals are initialised in
// order. The start marker and kApp0 take 2 + 18 bytes, so the case cut at 30 ends ten bytes into
// the 0xC4 segment.
const Bytes kBaseline = kStart + kApp0 + kTables + frame(0xC0, 1024, 768) + kScan;

INSTANTIATE_TEST_SUITE_P(
    Pictures, DeclaredDimensions,
    testing::Values(
        DeclaredCase{"baseline JPEG after its tables", kBaseline, true, 1024, 768},
        DeclaredCase{"progressive JPEG", kStart + kApp0 + frame(0xC2, 300, 200) + kScan, true, 300, 200},
        DeclaredCase{"fill bytes before a marker", kStart + Bytes{0xFF, 0xFF} + frame(0xC1, 45, 50), true, 45, 50},
        DeclaredCase{"arithmetic conditioning is no frame",
                     kStart + segment(0xCC, {0, 0}) + frame(0xC9, 7, 9), true, 7, 9},
        DeclaredCase{"scan before any frame", kStart + kApp0 + kScan + frame(0xC0, 10, 10), false, 0, 0},
        DeclaredCase{"JPEG cut inside a segment", Bytes(kBaseline.begin(), kBaseline.begin() + 30), false, 0, 0},
        DeclaredCase{"JPEG cut inside its frame header",
                     kStart + Bytes{0xFF, 0xC0, 0x00, 0x11, 8, 3, 0}, false, 0, 0},
        DeclaredCase{"frame of height 0 (given later)", kStart + frame(0xC0, 640, 0) + kScan, false, 0, 0},
        DeclaredCase{"segment length below 2", kStart + Bytes{0xFF, 0xE0, 0x00, 0x01} + frame(0xC0, 8, 8), false, 0, 0},
        DeclaredCase{"bytes between segments", kStart + Bytes{0x00} + frame(0xC0, 8, 8), false, 0, 0},
        DeclaredCase{"BMP with an info header", bmp(40, 130, 520), true, 130, 520},
        DeclaredCase{"BMP stored top-down", bmp(40, 520, -130), true, 520, 130},
        DeclaredCase{"BMP with a version 5 header", bmp(124, 64, 32), true, 64, 32},
        DeclaredCase{"BMP with a core header", bmp(12, 300, 2), true, 300, 2},
        DeclaredCase{"BMP of width 0", bmp(40, 0, 10), false, 0, 0},
        DeclaredCase{"BMP with an unknown header size", bmp(20, 10, 10), false, 0, 0},
        DeclaredCase{"BMP cut in its header", Bytes{'B', 'M', 0, 0, 0, 0}, false, 0, 0},
        DeclaredCase{"GIF: its size is left to decoding", Bytes{'G', 'I', 'F', '8', '9', 'a', 10, 0, 10, 0}, false, 0, 0},
        DeclaredCase{"nothing", Bytes{}, false, 0, 0}));

}  // namespace
}  // namespace zorvi
