/*
 * Checks the PNG writer on small pictures computed pixel by pixel. The round trips compare the
 * samples that the player's decoder and libpng read back with those that went in. The filter type
 * before each row is also read from the compressed data, to show that all five filters occur and
 * that rows of known content get the expected one. Pictures with too few samples must be refused.
 */
#include "authoring/pictures/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <set>
#include <string>

#include "authoring/pictures/png_picture.h"
#include "png_fixtures.h"

namespace zorvi {
namespace {

// Calls rgbAt once for each pixel, row by row from the top left; functions that carry state
// between calls depend on that order. Bits above the low 24 are dropped, so a function may return
// a full 32-bit number.
RgbPicture pictureOf(int32_t width, int32_t height, const std::function<uint32_t(int32_t, int32_t)>& rgbAt) {
  RgbPicture picture;
  picture.width = width;
  picture.height = height;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t rgb = rgbAt(x, y);
      picture.samples.insert(picture.samples.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                                     static_cast<uint8_t>(rgb)});
    }
  }
  return picture;
}

// Larger values wrap to their low eight bits: in the grained gradient, x * y reaches 22 × 12 =
// 264, which becomes 8.
uint32_t rgb(int red, int green, int blue) {
  return static_cast<uint32_t>((red & 255) << 16 | (green & 255) << 8 | (blue & 255));
}

// The filter type of every row, from the file's one IDAT chunk right after IHDR.
std::vector<int> filterTypesOf(const Bytes& png, const RgbPicture& picture) {
  // The signature takes 8 bytes and IHDR 25 (length 4, type 4, data 13, checksum 4), so IDAT's
  // length is at 33 and its data at 41.
  constexpr size_t kIdatAt = 8 + 25;
  const size_t length = static_cast<size_t>(png[kIdatAt]) << 24 | png[kIdatAt + 1] << 16 | png[kIdatAt + 2] << 8 |
                        png[kIdatAt + 3];
  const size_t rowLength = 3 * static_cast<size_t>(picture.width) + 1;
  Bytes rows(rowLength * static_cast<size_t>(picture.height));
  uLongf size = rows.size();
  // Fails if the data holds more than these rows; size becomes the count written, so the next
  // check catches too few.
  EXPECT_EQ(uncompress(rows.data(), &size, png.data() + kIdatAt + 8, length), Z_OK);
  EXPECT_EQ(size, rows.size());
  std::vector<int> types;
  for (size_t at = 0; at < rows.size(); at += rowLength) types.push_back(rows[at]);
  return types;
}

// The pixels of the player's 24-bit DIB, turned back into R, G, B rows.
Bytes rgbOfDib(const DecodedPng& decoded) {
  Bytes samples;
  // A top-down DIB has a negative height. Rows start a stride apart: at width 3, 9 bytes of pixels
  // and 3 of padding.
  for (int32_t y = 0; y < -decoded.format.height; ++y) {
    const uint8_t* row = decoded.pixels.data() + static_cast<size_t>(y) * decoded.format.stride;
    for (int32_t x = 0; x < decoded.format.width; ++x) {
      samples.insert(samples.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
  }
  return samples;
}

struct Fixture {
  const char* name;
  RgbPicture picture;
};

TEST(PngWriter, WritesWhatThePlayerAndLibpngReadBack) {
  // Fixed seeds and wrapping unsigned arithmetic give the same pictures in every run.
  uint32_t noise = 12345;
  uint32_t grain = 7;
  const Fixture fixtures[] = {
      {"gradient", pictureOf(16, 9, [](int32_t x, int32_t y) { return rgb(x * 16, y * 28, (x + y) * 8); })},
      {"single colour", pictureOf(7, 3, [](int32_t, int32_t) { return rgb(200, 30, 90); })},
      {"one pixel", pictureOf(1, 1, [](int32_t, int32_t) { return rgb(1, 2, 3); })},
      {"odd width, diagonal stripes",
       pictureOf(3, 5, [](int32_t x, int32_t y) { return (x + y) % 2 ? rgb(250, 250, 0) : rgb(0, 5, 250); })},
      {"odd width, pattern", pictureOf(5, 2, [](int32_t x, int32_t y) { return rgb(x * 53, y * 97, x * y * 31); })},
      // Like a photograph: Paeth rows whose predictions come out equal for two neighbours.
      {"gradient with grain", pictureOf(23, 13, [&grain](int32_t x, int32_t y) {
         grain = grain * 1103515245 + 12345;
         return rgb(x * 8 + (grain >> 28), y * 9 + (grain >> 24 & 7), x * y + (grain >> 20 & 3));
       })},
      {"noise", pictureOf(33, 17, [&noise](int32_t, int32_t) { return noise = noise * 1103515245 + 12345; })},
  };
  std::set<int> filtersUsed;
  for (const Fixture& fixture : fixtures) {
    SCOPED_TRACE(fixture.name);
    Bytes png;
    ASSERT_TRUE(writePng(fixture.picture, png));

    DecodedPng decoded;
    ASSERT_EQ(decodePng(png, decoded), PngResult::kOk);
    EXPECT_EQ(decoded.format.width, fixture.picture.width);
    EXPECT_EQ(decoded.format.height, -fixture.picture.height);
    // rgbOfDib steps three bytes a pixel, so another bit count must stop the test here.
    ASSERT_EQ(decoded.format.bitCount, 24);
    EXPECT_EQ(rgbOfDib(decoded), fixture.picture.samples);

    // A second, independent reader: a mistake shared by the writer and decodePng would pass the
    // comparison above.
    RgbPicture read;
    ASSERT_TRUE(readWithLibpng(png, read));
    EXPECT_EQ(read.samples, fixture.picture.samples);

    const std::vector<int> types = filterTypesOf(png, fixture.picture);
    filtersUsed.insert(types.begin(), types.end());
  }
  // So that the round trips above go through every filter.
  EXPECT_EQ(filtersUsed, (std::set<int>{0, 1, 2, 3, 4}));
}

// Bytes count by their signed size, so 200 is -56 and costs 56. In "halving", the row 200, 100,
// 50, 25 costs 56 + 100 + 50 + 25 = 231 per channel with None, but 56 with Average, which predicts
// all but the first pixel exactly. On a tie the lower type wins.
TEST(PngWriter, FiltersEachRowWithTheSmallestSumOfSignedBytes) {
  struct Case {
    const char* name;
    RgbPicture picture;
    std::vector<int> types;
  };
  const Case cases[] = {
      // Every filter gives zeros: the first, None, wins the tie.
      {"black", pictureOf(4, 2, [](int32_t, int32_t) { return 0u; }), {0, 0}},
      // Sub leaves one pixel of 100s (Paeth ties with it); below, Up leaves nothing.
      {"grey", pictureOf(4, 3, [](int32_t, int32_t) { return rgb(100, 100, 100); }), {1, 2, 2}},
      // Below a black row, each pixel half the one on its left: only Average predicts it.
      {"halving", pictureOf(4, 2, [](int32_t x, int32_t y) { return y == 0 ? 0u : rgb(200 >> x, 200 >> x, 200 >> x); }),
       {0, 3}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    Bytes png;
    ASSERT_TRUE(writePng(entry.picture, png));
    EXPECT_EQ(filterTypesOf(png, entry.picture), entry.types);
  }
}

TEST(PngWriter, RefusesPicturesWithoutPixels) {
  RgbPicture empty;
  // A 2 x 2 picture needs 12 samples; this one keeps 11.
  RgbPicture cutShort = pictureOf(2, 2, [](int32_t, int32_t) { return 0u; });
  cutShort.samples.pop_back();
  for (const RgbPicture* picture : {&empty, &cutShort}) {
    // Filled beforehand, so that the last check proves a refusal empties the output.
    Bytes png = {1, 2, 3};
    EXPECT_FALSE(writePng(*picture, png));
    EXPECT_TRUE(png.empty());
  }
}

}  // namespace
}  // namespace zorvi
