#include "authoring/pictures/picture_fitting.h"

#include <gtest/gtest.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "authoring/files/file_bytes.h"
#include "photo_fixtures.h"
#include "png_fixtures.h"

namespace zorvi {
namespace {

// The fixtures come from make_photo_fixtures.py: one scene of 520 x 390 upright, a coloured block
// in each corner, with ImageMagick's reference for every picture that is to be fitted.

// libjpeg-turbo reads the stored JPEG, as independent of zorvi's codec as the player's OLE loader.
RgbPicture readWithLibjpeg(const Bytes& file) {
  jpeg_decompress_struct decoder{};
  jpeg_error_mgr errors{};
  decoder.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, file.data(), static_cast<unsigned long>(file.size()));
  RgbPicture picture;
  if (jpeg_read_header(&decoder, TRUE) == JPEG_HEADER_OK) {
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    picture.width = static_cast<int32_t>(decoder.output_width);
    picture.height = static_cast<int32_t>(decoder.output_height);
    picture.samples.resize(3 * static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    while (decoder.output_scanline < decoder.output_height) {
      JSAMPROW row = picture.samples.data() + 3 * static_cast<size_t>(picture.width) * decoder.output_scanline;
      jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
  }
  jpeg_destroy_decompress(&decoder);
  return picture;
}

RgbPicture storedPixels(const PreparedPicture& prepared) {
  if (!prepared.png) return readWithLibjpeg(prepared.file);
  RgbPicture picture;
  EXPECT_TRUE(readWithLibpng(prepared.file, picture));
  return picture;
}

struct Colour {
  int red, green, blue;
};

// The middle of each corner block of the upright scene, wherever it is scaled to.
void expectUprightCorners(const RgbPicture& picture) {
  const int32_t w = picture.width, h = picture.height;
  const int32_t x0 = w * 40 / 520, y0 = h * 30 / 390;
  const struct {
    int32_t x, y;
    Colour colour;
    const char* name;
  } corners[] = {{x0, y0, {255, 0, 0}, "top left, red"},
                 {w - 1 - x0, y0, {0, 255, 0}, "top right, green"},
                 {x0, h - 1 - y0, {0, 0, 255}, "bottom left, blue"},
                 {w - 1 - x0, h - 1 - y0, {255, 255, 0}, "bottom right, yellow"}};
  for (const auto& corner : corners) {
    const uint8_t* rgb = picture.samples.data() + 3 * (static_cast<size_t>(corner.y) * w + corner.x);
    EXPECT_NEAR(rgb[0], corner.colour.red, 40) << corner.name;
    EXPECT_NEAR(rgb[1], corner.colour.green, 40) << corner.name;
    EXPECT_NEAR(rgb[2], corner.colour.blue, 40) << corner.name;
  }
}

PreparedPicture prepared(const std::string& name) {
  PreparedPicture result;
  const Bytes file = photoFixture(name);
  EXPECT_EQ(preparePicture(file, pictureFormatOf(file), 260, result), "") << name;
  return result;
}

// A stored JPEG against ImageMagick: two decoders' upsampling of the source's colours and the
// stored file's own loss meet at the sharp edges of the corner blocks; smooth parts differ by 2 or
// 3 at most. A PNG differs only by the rounding of the mean.
constexpr int kJpegTolerance = 20;

struct FittingCase {
  const char* file;
  const char* format;
  bool png;
  int tolerance;  // the largest difference from ImageMagick's box filter, in any sample
  bool colours = true;  // the corner blocks keep their colours (not in grey)
};

// Halving is where a box filter and area averaging agree exactly: what is left is the decoders'
// rounding, and the stored JPEG's own loss at quality 90.
TEST(PictureFitting, ShrinksEveryKindAsAnIndependentBoxFilterDoes) {
  const FittingCase cases[] = {
      {"baseline.jpg", "JPEG 520 x 390 fitted to 260 x 195", false, kJpegTolerance},
      {"progressive.jpg", "JPEG 520 x 390 fitted to 260 x 195", false, kJpegTolerance},
      {"grey.jpg", "JPEG 520 x 390 fitted to 260 x 195", false, kJpegTolerance, false},
      {"cmyk.jpg", "JPEG 520 x 390 fitted to 260 x 195", false, kJpegTolerance},
      {"palette.gif", "GIF 520 x 390 fitted to 260 x 195, stored as PNG", true, 1},
      {"two-colours.gif", "GIF 520 x 390 fitted to 260 x 195, stored as PNG", true, 1, false},
      {"bmp-1.bmp", "BMP 520 x 390 fitted to 260 x 195, stored as PNG", true, 1, false},
      {"bmp-4.bmp", "BMP 520 x 390 fitted to 260 x 195, stored as PNG", true, 1},
      {"bmp-8.bmp", "BMP 520 x 390 fitted to 260 x 195, stored as PNG", true, 1},
      {"bmp-16.bmp", "BMP 520 x 390 fitted to 260 x 195, stored as PNG", true, 1},
      {"bmp-24.bmp", "BMP 520 x 390 fitted to 260 x 195, stored as PNG", true, 1},
      {"bmp-32.bmp", "BMP 520 x 390 fitted to 260 x 195, stored as PNG", true, 1},
  };
  for (const FittingCase& entry : cases) {
    SCOPED_TRACE(entry.file);
    const PreparedPicture result = prepared(entry.file);
    EXPECT_EQ(result.format, entry.format);
    EXPECT_EQ(result.png, entry.png);
    const RgbPicture stored = storedPixels(result);
    const RgbPicture reference = readPpm(photoFixturePath(std::string(entry.file) + ".ref.ppm"));
    ASSERT_EQ(stored.width, reference.width);
    ASSERT_EQ(stored.height, reference.height);
    EXPECT_LE(largestDifference(stored, reference), entry.tolerance);
    if (entry.colours) expectUprightCorners(stored);
  }
}

// Phone photos many times the card's size are fitted from the means of their 8 x 8 blocks: against
// ImageMagick's box filter over every decoded pixel, what differs is where a card pixel's border
// cuts a block and the colours of components sampled at half the resolution (one value for 16 x 16
// pixels), at the scene's soft edges, and the stored JPEG's loss: up to 23, on average under one
// level. A photo whose sides are not whole blocks is fitted from its pixels (8 at most).
constexpr int kPhoneTolerance = 28;

TEST(PictureFitting, FitsPhonePhotosAsABoxFilterOverTheirPixelsDoes) {
  const struct {
    const char* file;
    const char* format;
  } cases[] = {
      {"phone-420.jpg", "JPEG 2600 x 1960 fitted to 260 x 196"},
      {"phone-422.jpg", "JPEG 2600 x 1960 fitted to 260 x 196"},
      {"phone-444.jpg", "JPEG 2600 x 1960 fitted to 260 x 196"},
      {"phone-grey.jpg", "JPEG 2600 x 1960 fitted to 260 x 196"},
      {"phone-progressive.jpg", "JPEG 2600 x 1960 fitted to 260 x 196"},
      {"phone-restarts.jpg", "JPEG 2600 x 1960 fitted to 260 x 196"},
      {"phone-separate-scans.jpg", "JPEG 2600 x 1960 fitted to 260 x 196"},
      {"phone-orientation-6.jpg", "JPEG 1960 x 2600, turned upright, fitted to 260 x 196"},
      {"phone-uneven.jpg", "JPEG 2597 x 1945 fitted to 260 x 194"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.file);
    const PreparedPicture result = prepared(entry.file);
    EXPECT_EQ(result.format, entry.format);
    const RgbPicture stored = storedPixels(result);
    const RgbPicture reference = readPpm(photoFixturePath(std::string(entry.file) + ".ref.ppm"));
    ASSERT_EQ(stored.width, reference.width);
    ASSERT_EQ(stored.height, reference.height);
    EXPECT_LE(largestDifference(stored, reference), kPhoneTolerance);
    EXPECT_LT(meanDifference(stored, reference), 1.0);
    if (std::string(entry.file) != "phone-grey.jpg") expectUprightCorners(stored);
  }
}

TEST(PictureFitting, TurnsEveryExifOrientationUpright) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    for (const char* order : {"", "-mm"}) {
      const std::string name = "orientation-" + std::to_string(orientation) + order + ".jpg";
      SCOPED_TRACE(name);
      const PreparedPicture result = prepared(name);
      const char* stored = orientation >= 5 ? "JPEG 390 x 520" : "JPEG 520 x 390";
      EXPECT_EQ(result.format, std::string(stored) + (orientation == 1 ? "" : ", turned upright,") + " fitted to 260 x 195");
      const RgbPicture pixels = storedPixels(result);
      ASSERT_EQ(pixels.width, 260);
      ASSERT_EQ(pixels.height, 195);
      EXPECT_LE(largestDifference(pixels, readPpm(photoFixturePath(name + ".ref.ppm"))), kJpegTolerance);
      expectUprightCorners(pixels);
    }
  }
  // Small enough for the card, but on its side: turned, at its own size.
  const PreparedPicture small = prepared("small-orientation-6.jpg");
  EXPECT_EQ(small.format, "JPEG 98 x 130, turned upright");
  const RgbPicture pixels = storedPixels(small);
  EXPECT_EQ(pixels.width, 130);
  EXPECT_EQ(pixels.height, 98);
  expectUprightCorners(pixels);
}

TEST(PictureFitting, KeepsUprightPicturesThatFitTheCardByteForByte) {
  for (const char* name : {"small.jpg", "small.gif", "small.bmp"}) {
    SCOPED_TRACE(name);
    const Bytes file = photoFixture(name);
    PreparedPicture result;
    ASSERT_EQ(preparePicture(file, pictureFormatOf(file), 260, result), "");
    EXPECT_FALSE(result.png);
    EXPECT_EQ(result.file, file);
    EXPECT_EQ(result.format, pictureFormatName(pictureFormatOf(file)));
  }
}

TEST(PictureFitting, CountsTheFramesOfAGif) {
  EXPECT_EQ(prepared("animated.gif").frames, 3);
  EXPECT_EQ(prepared("palette.gif").frames, 1);
}

Bytes cut(const Bytes& file, size_t size) {
  return Bytes(file.begin(), file.begin() + static_cast<ptrdiff_t>(std::min(size, file.size())));
}

// The file with `count` bytes from `at` replaced by `value`.
Bytes overwritten(Bytes file, size_t at, size_t count, uint8_t value) {
  std::fill_n(file.begin() + static_cast<ptrdiff_t>(at), count, value);
  return file;
}

size_t offsetOf(const Bytes& file, std::initializer_list<uint8_t> bytes) {
  const auto found = std::search(file.begin(), file.end(), bytes.begin(), bytes.end());
  EXPECT_NE(found, file.end());
  return static_cast<size_t>(found - file.begin());
}

struct UnreadableCase {
  std::string name;
  Bytes file;
  const char* problem;
};

TEST(PictureFitting, SaysWhyAPictureCannotBeRead) {
  const Bytes jpeg = photoFixture("baseline.jpg");
  const Bytes progressive = photoFixture("progressive.jpg");
  const Bytes gif = photoFixture("palette.gif");
  const Bytes bmp = photoFixture("bmp-24.bmp");
  const size_t quantisation = offsetOf(jpeg, {0xFF, 0xDB});
  const size_t frame = offsetOf(jpeg, {0xFF, 0xC0});
  const size_t scan = offsetOf(jpeg, {0xFF, 0xDA});
  const char* cutShort = "the file is cut short";
  std::vector<UnreadableCase> cases = {
      {"JPEG cut in its first segment", cut(jpeg, 12), cutShort},
      {"JPEG cut in a segment's length", cut(jpeg, quantisation + 3), cutShort},
      {"JPEG cut in its frame header", cut(jpeg, frame + 6), cutShort},
      {"JPEG cut in its scan header", cut(jpeg, scan + 6), cutShort},
      {"JPEG cut in the middle of its scan", cut(jpeg, (scan + jpeg.size()) / 2), cutShort},
      {"JPEG without its end marker", cut(jpeg, jpeg.size() - 2), cutShort},
      {"progressive JPEG cut after a scan", cut(progressive, offsetOf(progressive, {0xFF, 0xDA}) + 200), cutShort},
      {"JPEG whose segment has lost its marker", overwritten(jpeg, quantisation, 1, 0x00),
       "it is damaged: a marker is missing or broken"},
      {"JPEG with a segment length below 2", overwritten(jpeg, quantisation + 2, 2, 0x00),
       "it is damaged: a marker is missing or broken"},
      {"JPEG whose frame header is an unknown marker", overwritten(jpeg, frame + 1, 1, 0xB0), "it has no frame header"},
      {"JPEG whose Huffman table is damaged", overwritten(jpeg, offsetOf(jpeg, {0xFF, 0xC4}) + 4, 1, 0x55),
       "it is damaged: a Huffman table is broken"},
      // The scan decodes its AC values with table 3, which the file never gives.
      {"JPEG whose scan names a Huffman table it lacks",
       overwritten(jpeg, offsetOf(jpeg, {0xFF, 0xDA}) + 6, 1, 0x03),
       "it is damaged: a part of it needs a Huffman table that it does not hold"},
      // 16 + 16 × 255 codes: the decoder would write them past its table of 256.
      {"JPEG whose Huffman table counts too many codes", overwritten(jpeg, offsetOf(jpeg, {0xFF, 0xC4}) + 5, 16, 0xFF),
       "it is damaged: a Huffman table is broken"},
      // 8224 x 8224 declared: more than the decoder can hold within zorvi's memory.
      {"JPEG of more pixels than zorvi reads", overwritten(jpeg, frame + 5, 4, 0x20),
       "its 8224 x 8224 pixels are more than zorvi reads (50 million): save it smaller, for example 4000 pixels "
       "on its longest side"},
      {"JPEG with 12-bit samples", overwritten(jpeg, frame + 4, 1, 12),
       "its samples have 12 bits; zorvi reads 8-bit JPEG only"},
      {"JPEG with arithmetic coding", photoFixture("arithmetic.jpg"), "a JPEG with arithmetic coding, which zorvi cannot read"},
      {"lossless JPEG", overwritten(jpeg, frame + 1, 1, 0xC3), "a lossless JPEG, which zorvi cannot read"},
      {"CMYK JPEG without an Adobe marker", photoFixture("cmyk-without-adobe.jpg"),
       "it is CMYK without the Adobe marker that says how to read its colours; save it as RGB"},
      {"GIF of its header only", cut(gif, 13), "the file is cut short or damaged before the end of its first picture"},
      {"GIF cut in its picture", cut(gif, gif.size() / 2),
       "the file is cut short or damaged before the end of its first picture"},
      {"BMP cut in its rows", cut(bmp, bmp.size() - 100), cutShort},
      {"BMP compressed with RLE", photoFixture("bmp-rle.bmp"),
       "it is compressed (RLE), which zorvi cannot read: save it again as an uncompressed BMP"},
      {"BMP of an unknown bit count", overwritten(bmp, 28, 1, 7), "it is damaged or of a kind that zorvi cannot read (the decoder says: invalid)"},
  };
  for (const UnreadableCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    PreparedPicture result;
    const PictureFormat format = pictureFormatOf(entry.file);
    EXPECT_NE(format, PictureFormat::kUnknown);
    EXPECT_EQ(preparePicture(entry.file, format, 260, result), entry.problem);
  }
}

}  // namespace
}  // namespace zorvi
