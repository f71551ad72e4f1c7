#include "authoring/pictures/jpeg_block_means.h"

#include <gtest/gtest.h>

#include "photo_fixtures.h"

namespace zorvi {
namespace {

struct MeansCase {
  const char* file;
  int tolerance;  // the largest difference from ImageMagick's means, in any sample
};

// A component sampled at half the resolution has one value for 16 x 16 pixels, which its four
// blocks share as three quarters of their own and a quarter of their neighbours': at the soft
// edges of the scene (some 5 levels a pixel) that is up to 19 from each block's own mean.
// Elsewhere rounding leaves 2 at most.
constexpr int kHalvedColours = 24;
constexpr int kRounding = 3;

// Every kind of phone photo against ImageMagick decoding it whole and shrinking it by eight with a
// box filter: the same means within rounding, and on average within one level.
TEST(JpegBlockMeans, AreTheMeansOfTheDecodedBlocks) {
  const MeansCase cases[] = {
      {"phone-420.jpg", kHalvedColours},           {"phone-422.jpg", kHalvedColours},
      {"phone-444.jpg", kRounding},                {"phone-grey.jpg", kRounding},
      {"phone-progressive.jpg", kHalvedColours},   {"phone-restarts.jpg", kHalvedColours},
      {"phone-separate-scans.jpg", kHalvedColours}, {"phone-orientation-6.jpg", kHalvedColours},
  };
  for (const MeansCase& entry : cases) {
    SCOPED_TRACE(entry.file);
    const Bytes file = photoFixture(entry.file);
    RgbPicture means;
    const bool sideways = std::string(entry.file) == "phone-orientation-6.jpg";
    ASSERT_TRUE(decodeJpegBlockMeans(file.data(), file.size(), sideways ? 1960 : 2600, sideways ? 2600 : 1960, means));
    EXPECT_EQ(means.width, sideways ? 245 : 325);  // 1960 / 8, 2600 / 8
    EXPECT_EQ(means.height, sideways ? 325 : 245);
    const RgbPicture reference = readPpm(photoFixturePath(std::string(entry.file) + ".means.ppm"));
    ASSERT_EQ(means.samples.size(), reference.samples.size());
    EXPECT_LE(largestDifference(means, reference), entry.tolerance);
    EXPECT_LT(meanDifference(means, reference), 1.0);
  }
}

// What the means leave to the full decoder, which then reads or refuses the file itself.
TEST(JpegBlockMeans, LeaveOtherKindsAndFaultsToTheFullDecoder) {
  const Bytes photo = photoFixture("phone-420.jpg");
  const size_t scan = [&photo] {
    for (size_t k = 0; k + 1 < photo.size(); ++k) {
      if (photo[k] == 0xFF && photo[k + 1] == 0xDA) return k;
    }
    return photo.size();
  }();
  ASSERT_LT(scan + 600, photo.size());
  const size_t data = scan + 2 + (photo[scan + 2] << 8 | photo[scan + 3]);
  Bytes allOnes = photo;  // a code of sixteen ones, which no Huffman table holds
  for (size_t k = data + 100; k < data + 400; k += 2) allOnes[k] = 0xFF, allOnes[k + 1] = 0x00;
  Bytes stopsEarly(photo.begin(), photo.begin() + static_cast<std::ptrdiff_t>(data + 500));
  stopsEarly.push_back(0xFF);  // the scan's data ends in the first rows, and the file after it
  stopsEarly.push_back(0xD9);
  const struct {
    const char* name;
    Bytes file;
    uint32_t width = 2600;
    uint32_t height = 1960;
  } cases[] = {
      {"arithmetic coding", photoFixture("arithmetic.jpg"), 520, 390},
      {"CMYK", photoFixture("cmyk.jpg"), 520, 390},
      {"cut short", Bytes(photo.begin(), photo.begin() + static_cast<std::ptrdiff_t>(photo.size() / 2))},
      {"a code that no table holds", allOnes},
      {"a scan with too few bits", stopsEarly},
      {"a frame of another size than the caller read", photo, 2600, 1961},
      {"not a JPEG", photoFixture("palette.gif"), 520, 390},
  };
  for (const auto& entry : cases) {
    RgbPicture means;
    EXPECT_FALSE(decodeJpegBlockMeans(entry.file.data(), entry.file.size(), entry.width, entry.height, means))
        << entry.name;
  }
}

}  // namespace
}  // namespace zorvi
