/*
 * Decodes three PNG pictures, writes each as a BMP file into memory and compares its bytes with
 * the format they were made from. bmpOf sizes the buffer by bmpFileSize before writeBmpFile fills
 * it, and field then reads numbers back at fixed offsets, so the layout is checked without help
 * from the writer.
 */
#include "core/pictures/bmp_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zorvi {
namespace {

using test::Bytes;

// Reads a little-endian number by starting at its highest byte: 28 00 00 00 at offset 14 gives 40.
// Four bytes is the most that fits the result.
uint32_t field(const Bytes& file, size_t offset, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; i--) value = value << 8 | file[offset + i];
  return value;
}

Bytes bmpOf(const test::Decoded& decoded) {
  Bytes file(bmpFileSize(decoded.format));
  writeBmpFile(decoded.format, decoded.pixels.data(), file.data());
  return file;
}

struct BmpCase {
  const char* name;
  uint32_t bitCount;
  uint32_t tableEntries;
};

// A palette picture has a full table; a two-bit grey one only its four greys.
const BmpCase kCases[] = {{"basn3p04.png", 4, 16}, {"basn0g02.png", 4, 4}, {"basn6a08.png", 32, 0}};

TEST(BmpFile, HoldsTheHeadersTableAndRowsOfTheDib) {
  for (const BmpCase& c : kCases) {
    test::Decoded decoded = test::decodePng(test::readFile(test::pngSuitePath(c.name)));
    ASSERT_EQ(decoded.failedStep, test::Step::kDone) << c.name;
    Bytes file = bmpOf(decoded);
    // The pixels follow the table of four-byte entries: 14 + 40 + 64 = 118 for 16 entries, 70 for
    // four, 54 without a table.
    size_t offset = 14 + 40 + 4 * c.tableEntries;
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(field(file, 2, 4), file.size()) << c.name;
    EXPECT_EQ(field(file, 6, 4), 0u);
    EXPECT_EQ(field(file, 10, 4), offset) << c.name;
    EXPECT_EQ(field(file, 14, 4), 40u);
    EXPECT_EQ(static_cast<int32_t>(field(file, 18, 4)), 32);
    EXPECT_EQ(static_cast<int32_t>(field(file, 22, 4)), -32) << "top-down";
    EXPECT_EQ(field(file, 26, 2), 1u);
    EXPECT_EQ(field(file, 28, 2), c.bitCount) << c.name;
    EXPECT_EQ(field(file, 30, 4), 0u) << "BI_RGB";
    EXPECT_EQ(field(file, 34, 4), decoded.format.imageSize);
    EXPECT_EQ(field(file, 46, 4), decoded.format.coloursUsed);
    for (uint32_t i = 0; i < c.tableEntries; i++) {
      const DibColour& colour = decoded.format.colours[i];
      EXPECT_EQ(Bytes(file.begin() + 54 + 4 * i, file.begin() + 58 + 4 * i),
                (Bytes{colour.blue, colour.green, colour.red, 0}));
    }
    EXPECT_EQ(Bytes(file.begin() + offset, file.end()), decoded.pixels) << c.name;
  }
}

}  // namespace
}  // namespace zorvi
