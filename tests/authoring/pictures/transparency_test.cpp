/*
 * Builds small GIF and PNG files in memory and checks that transparency is told from what a file
 * declares, then that RGBA pixels are laid on white. The GIF builder serves both the table of
 * cases and the test of the facts read from a GIF. The PNG cases start from files written by
 * libpng; two of them have a tRNS chunk spliced in.
 */
#include "authoring/pictures/transparency.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <vector>

#include "authoring/pictures/gif_facts.h"
#include "png_fixtures.h"

namespace zorvi {
namespace {

// A 1 x 1 GIF with a global table of two colours; `control` is its first frame's graphic control
// extension (empty: none).
Bytes gifWith(const Bytes& control) {
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
  // The control goes between the colour table and the image descriptor because a graphic control
  // extension applies to the image after it.
  gif.insert(gif.end(), control.begin(), control.end());
  const Bytes image = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0, 0x3B};
  gif.insert(gif.end(), image.begin(), image.end());
  return gif;
}

// A PNG with a tRNS chunk placed before or after its IDAT.
Bytes withTransparencyChunk(Bytes png, bool beforeImageData) {
  const Bytes chunk = {0, 0, 0, 1, 't', 'R', 'N', 'S', 0, 0, 0, 0, 0};  // the CRC is not read here
  size_t at = 8;
  while (at + 8 <= png.size()) {
    const uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
    const bool imageData = std::equal(png.begin() + at + 4, png.begin() + at + 8, "IDAT");
    // With beforeImageData the walk stops at the first IDAT; without it, it passes them and stops
    // at IEND, so the chunk lands after the image data but still inside the file.
    if (imageData == beforeImageData && (beforeImageData || std::equal(png.begin() + at + 4, png.begin() + at + 8, "IEND"))) {
      png.insert(png.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
      return png;
    }
    // The length counts the data alone; the 12 are the length, type and CRC fields, four bytes
    // each.
    at += 12 + length;
  }
  return png;
}

TEST(Transparency, IsToldByWhatTheFileDeclares) {
  const Bytes rgb = libpngFile(halvesPicture(4, 2, PNG_FORMAT_RGB, {1, 2, 3}, {4, 5, 6}));
  struct Case {
    const char* name;
    Bytes file;
    PictureFormat format;
    bool transparent;
  };
  // The RGBA case is opaque throughout and still expected true: the alpha channel decides, not its
  // values. In the GIF controls the fourth byte holds the flag in its lowest bit: 1 sets it, 4
  // leaves it clear.
  const Case cases[] = {
      {"RGB PNG", rgb, PictureFormat::kPng, false},
      {"RGBA PNG", libpngFile(halvesPicture(4, 2, PNG_FORMAT_RGBA, {1, 2, 3, 255}, {4, 5, 6, 255})),
       PictureFormat::kPng, true},
      {"grey and alpha PNG", libpngFile(halvesPicture(4, 2, PNG_FORMAT_GA, {1, 255}, {4, 0})), PictureFormat::kPng,
       true},
      {"tRNS before IDAT", withTransparencyChunk(rgb, true), PictureFormat::kPng, true},
      {"tRNS after IDAT, which the format does not allow", withTransparencyChunk(rgb, false), PictureFormat::kPng,
       false},
      {"cut PNG", Bytes(rgb.begin(), rgb.begin() + 20), PictureFormat::kPng, false},
      {"GIF without control", gifWith({}), PictureFormat::kGif, false},
      {"GIF with a transparent colour", gifWith({0x21, 0xF9, 4, 1, 0, 0, 0, 0}), PictureFormat::kGif, true},
      {"GIF with a control but no transparent colour", gifWith({0x21, 0xF9, 4, 4, 0, 0, 0, 0}), PictureFormat::kGif,
       false},
      {"cut GIF control", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x21, 0xF9}, PictureFormat::kGif,
       false},
      {"JPEG", Bytes{0xFF, 0xD8, 0xFF}, PictureFormat::kJpeg, false},
  };
  for (const Case& entry : cases) EXPECT_EQ(mayBeTransparent(entry.file, entry.format), entry.transparent) << entry.name;
}

TEST(Transparency, LaysEachPixelOnWhiteByItsAlpha) {
  std::vector<uint8_t> pixels = {0, 0, 0, 0, 10, 20, 30, 255, 0, 250, 0, 128, 255, 0, 0, 1};
  EXPECT_TRUE(flattenOntoWhite(pixels.data(), 4));
  // For the third pixel, alpha 128 gives (250 × 128 + 255 × 127) / 255 = 252 for green and 127 for
  // red and blue. Each alpha ends at 255, which is why the second call finds nothing to do.
  EXPECT_EQ(pixels, (std::vector<uint8_t>{255, 255, 255, 255, 10, 20, 30, 255, 127, 252, 127, 255, 255, 254, 254, 255}));
  EXPECT_FALSE(flattenOntoWhite(pixels.data(), 4));  // all opaque now
}

TEST(GifFacts, TellWhetherTheFirstFrameHasATransparentColour) {
  const Bytes transparent = gifWith({0x21, 0xF9, 4, 1, 0, 0, 0, 0});
  const GifFacts facts = readGifFacts(transparent.data(), transparent.size());
  EXPECT_TRUE(facts.firstFrameTransparent);
  EXPECT_EQ(facts.frames, 1);
  EXPECT_TRUE(facts.firstFrameWhole);
  const Bytes opaque = gifWith({});
  EXPECT_FALSE(readGifFacts(opaque.data(), opaque.size()).firstFrameTransparent);
}

}  // namespace
}  // namespace zorvi
