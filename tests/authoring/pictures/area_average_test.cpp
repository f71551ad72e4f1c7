#include "authoring/pictures/area_average.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvi {
namespace {

// A top-down DIB as the player's decoder makes it, from rows without their padding.
DecodedPng dibOf(int32_t width, uint16_t bitCount, const std::vector<Bytes>& rows,
                 const std::vector<DibColour>& colours = {}) {
  DecodedPng decoded;
  DibFormat& format = decoded.format;
  format.width = width;
  format.height = -static_cast<int32_t>(rows.size());
  format.bitCount = bitCount;
  format.colourCount = static_cast<uint32_t>(colours.size());
  format.stride = (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
  format.imageSize = format.stride * static_cast<uint32_t>(rows.size());
  for (size_t k = 0; k < colours.size(); ++k) format.colours[k] = colours[k];
  // Padding bytes the decoder leaves as they were: they must not count.
  decoded.pixels.assign(format.imageSize, 0xEE);
  for (size_t y = 0; y < rows.size(); ++y) {
    std::copy(rows[y].begin(), rows[y].end(), decoded.pixels.begin() + static_cast<ptrdiff_t>(y * format.stride));
  }
  return decoded;
}

struct Case {
  const char* name;
  DecodedPng source;
  int32_t width;
  int32_t height;
  Bytes rgb;  // the result, row by row
};

TEST(AreaAveraging, WeighsEachSourcePixelByTheAreaItCovers) {
  const Case cases[] = {
      // Each result pixel is the mean of a 2 × 2 block of B, G, R pixels: red (1 + 2 + 3 + 5) / 4
      // = 2.75 gives 3, green 9 / 4 gives 2, blue 10 / 4 = 2.5 rounds up to 3.
      {"4 x 2 to 2 x 1",
       dibOf(4, 24, {{3, 2, 1, 2, 2, 2, 90, 90, 90, 10, 10, 10}, {3, 2, 3, 2, 3, 5, 90, 90, 90, 10, 10, 10}}), 2, 1,
       {3, 2, 3, 50, 50, 50}},
      // The middle pixel is split between the two: (2 × 30 + 90) / 3 = 50 on the left,
      // (90 + 2 × 0) / 3 = 30 on the right.
      {"3 x 1 to 2 x 1", dibOf(3, 24, {{30, 30, 30, 90, 90, 90, 0, 0, 0}}), 2, 1, {50, 50, 50, 30, 30, 30}},
      // Each result pixel takes 4/9 of a corner, 2/9 of two edge middles and 1/9 of the centre:
      // top left (4 × 0 + 2 × 90 + 2 × 0 + 180) / 9 = 40, top right (4 × 9 + 2 × 90 + 2 × 9 + 180) / 9 = 46.
      {"3 x 3 to 2 x 2",
       dibOf(3, 24, {{0, 0, 0, 90, 90, 90, 9, 9, 9}, {0, 0, 0, 180, 180, 180, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9, 9, 9}}),
       2, 2, {40, 40, 40, 46, 46, 46, 26, 26, 26, 28, 28, 28}},
      {"to a single pixel", dibOf(5, 24, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 250}}), 1, 1, {50, 51, 51}},
      {"the same size", dibOf(2, 24, {{1, 2, 3, 4, 5, 6}}), 2, 1, {3, 2, 1, 6, 5, 4}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    RgbPicture shrunk;
    ASSERT_TRUE(shrinkByAreaAveraging(entry.source, entry.width, entry.height, shrunk));
    EXPECT_EQ(shrunk.width, entry.width);
    EXPECT_EQ(shrunk.height, entry.height);
    EXPECT_EQ(shrunk.samples, entry.rgb);
  }
}

TEST(AreaAveraging, TakesTheColoursThePlayerDraws) {
  const DibColour red = {0, 0, 255, 0}, blue = {255, 0, 0, 0}, grey = {64, 64, 64, 0};
  std::vector<DibColour> sixteen(16, DibColour{0, 0, 0, 0});
  sixteen[3] = red;
  sixteen[12] = blue;
  std::vector<DibColour> ramp;
  for (int k = 0; k < 256; ++k) ramp.push_back({uint8_t(k), uint8_t(k), uint8_t(k), 0});
  const Case cases[] = {
      // Ten pixels reach into a second byte: 1000 0001 | 01, and the bits after them do not count.
      {"1 bit", dibOf(10, 1, {{0x81, 0x7F}}, {red, blue}), 10, 1,
       {0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255}},
      {"4 bits", dibOf(3, 4, {{0x3C, 0x3F}}, sixteen), 3, 1, {255, 0, 0, 0, 0, 255, 255, 0, 0}},
      // Indices past the table's entries are black, as the player's zeroed table draws them.
      {"8 bits, index past the table", dibOf(2, 8, {{1, 200}}, {red, grey}), 2, 1, {64, 64, 64, 0, 0, 0}},
      {"8-bit grey, shrunk", dibOf(2, 8, {{10, 21}}, ramp), 1, 1, {16, 16, 16}},
      // The player's bitmap has no alpha: colours count fully, however transparent.
      {"32 bits with alpha", dibOf(2, 32, {{10, 20, 30, 0, 50, 60, 70, 255}}), 1, 1, {50, 40, 30}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    RgbPicture shrunk;
    ASSERT_TRUE(shrinkByAreaAveraging(entry.source, entry.width, entry.height, shrunk));
    EXPECT_EQ(shrunk.samples, entry.rgb);
  }
}

TEST(AreaAveraging, RefusesSizesThatDoNotShrink) {
  const DecodedPng source = dibOf(2, 24, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}});
  const int32_t sizes[][2] = {{0, 1}, {1, 0}, {3, 2}, {2, 3}, {-1, 1}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
    RgbPicture shrunk;
    EXPECT_FALSE(shrinkByAreaAveraging(source, size[0], size[1], shrunk));
    EXPECT_TRUE(shrunk.samples.empty());
  }
}

}  // namespace
}  // namespace zorvi
