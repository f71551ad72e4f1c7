// The PNG suite: every image this decoder accepts must give libpng's pixels in the DIB format of
// its colour type and depth; every file that breaks a rule the decoder checks fails at its step.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "test_support.h"

namespace zorvi {
namespace {

using test::Bytes;
using test::Decoded;
using test::Step;

// The step is compared as well as the result, so a file refused with the right code at another
// step still fails the test.
struct BrokenSuiteFile {
  // Bare file name with its extension, the same form suiteFiles returns, so the two can be
  // compared directly.
  const char* name;
  Step step;
  PngResult result;
};

// Read twice: decodableSuiteFiles leaves these names out of the pixel comparison, and
// BrokenFilesFailAtTheirStep expects their failures. Adding a name here therefore also takes its
// pixels out of the comparison.
const BrokenSuiteFile kBrokenSuiteFiles[] = {
    {"xc1n0g08.png", Step::kLoad, PngResult::kUnsupportedFormat},  // colour type 1
    {"xc9n2c08.png", Step::kLoad, PngResult::kUnsupportedFormat},  // colour type 9
    {"xcrn0g04.png", Step::kLoad, PngResult::kNotPng},             // line feeds made CRs
    {"xd0n2c08.png", Step::kLoad, PngResult::kUnsupportedFormat},  // bit depth 0
    {"xd3n2c08.png", Step::kLoad, PngResult::kUnsupportedFormat},  // bit depth 3
    {"xd9n2c08.png", Step::kLoad, PngResult::kUnsupportedFormat},  // bit depth 99
    {"xdtn0g01.png", Step::kInflate, PngResult::kNoImageData},     // no IDAT
    {"xlfn0g04.png", Step::kLoad, PngResult::kNotPng},             // CRs made line feeds
    {"xs1n0g01.png", Step::kLoad, PngResult::kNotPng},             // signature byte 1
    {"xs2n0g01.png", Step::kLoad, PngResult::kNotPng},             // signature byte 2
    {"xs4n0g01.png", Step::kLoad, PngResult::kNotPng},             // signature byte 4
    {"xs7n0g01.png", Step::kLoad, PngResult::kNotPng},             // signature byte 7
};

// Broken only in a CRC, which the decoder does not check: these decode like valid files.
const std::set<std::string> kCrcOnlyFiles = {"xcsn0g01.png", "xhdn0g08.png"};

// Runs while the parameterised tests are being registered, before any test body. A directory that
// cannot be opened sets `error` and gives an empty list instead of throwing at that point.
std::vector<std::string> suiteFiles() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ZORVI_PNGSUITE_DIR, error)) {
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting keeps the order of the generated tests stable between
  // machines.
  std::sort(names.begin(), names.end());
  return names;
}

bool isBrokenSuiteFile(const std::string& name) {
  return std::any_of(std::begin(kBrokenSuiteFiles), std::end(kBrokenSuiteFiles),
                     [&](const BrokenSuiteFile& file) { return name == file.name; });
}

// The CRC-only files stay in this list, so their pixels are compared with libpng's like those of
// valid files.
std::vector<std::string> decodableSuiteFiles() {
  std::vector<std::string> names = suiteFiles();
  names.erase(std::remove_if(names.begin(), names.end(), isBrokenSuiteFile), names.end());
  return names;
}

// libpng's reading: raw rows with no transformation but de-interlacing, CRC errors ignored.
struct ReferenceImage {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
  std::vector<Bytes> rows;
  std::vector<png_color> palette;
};

// Only plain data lives in this frame, since libpng reports errors with longjmp.
bool readReferenceRows(png_structp png, png_infop info, ReferenceImage& image) {
  // A libpng error in any call below jumps back here with a non-zero value. The function then
  // returns false with `image` possibly half filled, so callers must not use it after a failure.
  if (setjmp(png_jmpbuf(png))) return false;
  // The first action is for critical chunks, the second for ancillary ones. By default libpng
  // treats a bad critical CRC as an error, which would leave the CRC-only files without a
  // reference.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_read_info(png, info);
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  image.bitDepth = png_get_bit_depth(png, info);
  image.colourType = png_get_color_type(png, info);
  // Gives 7 for an interlaced image and 1 otherwise. It has to come before png_read_update_info,
  // so that the row size asked for below is that of a full-width row.
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.rows.assign(image.height, Bytes(png_get_rowbytes(png, info)));
  // Each pass walks over all rows with the same buffers: libpng adds the pixels of the current
  // pass and leaves those of earlier passes in place, so the rows are complete only after the last
  // pass.
  for (int pass = 0; pass < passes; pass++) {
    for (Bytes& row : image.rows) png_read_row(png, row.data(), nullptr);
  }
  png_colorp palette;
  int entries = 0;
  // The palette memory belongs to `info`, so the entries are copied before readReference destroys
  // it. An image without PLTE keeps an empty palette.
  if (png_get_PLTE(png, info, &palette, &entries) != 0) image.palette.assign(palette, palette + entries);
  return true;
}

bool readReference(const std::string& path, ReferenceImage& image) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // A libpng error ends inside readReferenceRows and comes back as false, so the clean-up below
  // runs on failure too.
  bool read = readReferenceRows(png, info, image);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return read;
}

// Sample `index` of a row (pixel × channels + channel); of 16-bit samples the high byte.
unsigned sampleAt(const Bytes& row, uint32_t index, int bitDepth) {
  // PNG stores 16-bit samples high byte first, so sample 3 has its high byte at offset 6.
  if (bitDepth == 16) return row[2 * index];
  if (bitDepth == 8) return row[index];
  // Sub-byte samples are packed from the high bits down. With depth 2, index 5 starts at bit 10:
  // byte 1, shifted right by 8 - 2 - 2 = 4, masked with 3.
  unsigned bit = index * bitDepth;
  return row[bit / 8] >> (8 - bitDepth - bit % 8) & ((1u << bitDepth) - 1);
}

// The DIB pixel the output table asks for: a value for indexed and grey, bytes for colour.
Bytes expectedPixel(const ReferenceImage& image, uint32_t x, uint32_t y) {
  const Bytes& row = image.rows[y];
  auto sample = [&](unsigned channels, unsigned channel) {
    return static_cast<uint8_t>(sampleAt(row, x * channels + channel, image.bitDepth));
  };
  switch (image.colourType) {
    // PNG stores red, green, blue and a DIB blue, green, red, hence channels 2, 1, 0. With alpha
    // the fourth byte stays last.
    case PNG_COLOR_TYPE_RGB: return {sample(3, 2), sample(3, 1), sample(3, 0)};
    case PNG_COLOR_TYPE_RGB_ALPHA: return {sample(4, 2), sample(4, 1), sample(4, 0), sample(4, 3)};
    // The alpha sample is left out: the 8-bit DIB pixel holds the grey level alone.
    case PNG_COLOR_TYPE_GRAY_ALPHA: return {sample(2, 0)};
    default: return {sample(1, 0)};  // grey or palette index
  }
}

unsigned expectedBitCount(const ReferenceImage& image) {
  switch (image.colourType) {
    case PNG_COLOR_TYPE_RGB: return 24;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 32;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 8;
    // Two-bit samples are widened to 4 bits per pixel, and 16-bit grey is cut to 8. Depths 1, 4
    // and 8 stay as they are.
    default: return image.bitDepth == 2 ? 4 : std::min(image.bitDepth, 8);
  }
}

std::vector<DibColour> expectedColourTable(const ReferenceImage& image) {
  std::vector<DibColour> table;
  bool grey = image.colourType == PNG_COLOR_TYPE_GRAY || image.colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
  if (grey) {
    // Counts the levels of the PNG depth, not of the DIB: depth 2 gives 4 entries although its DIB
    // has 4 bits per pixel. Depth 16 gives 256.
    unsigned levels = 1u << std::min(image.bitDepth, 8);
    for (unsigned i = 0; i < levels; i++) {
      // Spreads the levels evenly from black to white: 0, 85, 170, 255 for depth 2, and steps of
      // 17 for depth 4.
      auto level = static_cast<uint8_t>(i * 255 / (levels - 1));
      table.push_back({level, level, level, 0});
    }
  } else if (image.colourType == PNG_COLOR_TYPE_PALETTE) {
    // The table has the full size for the DIB's bit count and starts black, so indices past a
    // short PLTE are expected to be black. A depth 2 image with 3 colours gets 16 entries, 13 of
    // them black.
    table.assign(size_t{1} << expectedBitCount(image), DibColour{0, 0, 0, 0});
    for (size_t i = 0; i < image.palette.size() && i < table.size(); i++) {
      table[i] = {image.palette[i].blue, image.palette[i].green, image.palette[i].red, 0};
    }
  }
  return table;
}

void expectFormat(const DibFormat& format, const ReferenceImage& image) {
  unsigned bits = expectedBitCount(image);
  EXPECT_EQ(format.width, static_cast<int32_t>(image.width));
  // A negative height marks a top-down DIB, which is why row y of the picture can be read at y *
  // stride.
  EXPECT_EQ(format.height, -static_cast<int32_t>(image.height));
  EXPECT_EQ(format.bitCount, bits);
  // Rows are padded to whole 32-bit units: 33 pixels of 1 bit need (33 + 31) / 32 * 4 = 8 bytes,
  // and 5 pixels of 24 bits need 16.
  EXPECT_EQ(format.stride, (image.width * bits + 31) / 32 * 4);
  EXPECT_EQ(format.imageSize, format.stride * image.height);
  std::vector<DibColour> table = expectedColourTable(image);
  bool grey = image.colourType == PNG_COLOR_TYPE_GRAY || image.colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
  // In a DIB header zero stands for the full table of the bit count, which an indexed image has.
  // Grey states its number, since depth 2 fills only 4 of 16 places.
  EXPECT_EQ(format.coloursUsed, grey ? table.size() : 0u);
  // Stops here on a wrong count, so that the loop does not compare entries beyond those the
  // decoder reported.
  ASSERT_EQ(format.colourCount, table.size());
  for (size_t i = 0; i < table.size(); i++) {
    const DibColour& c = format.colours[i];
    EXPECT_EQ((Bytes{c.blue, c.green, c.red, c.reserved}),
              (Bytes{table[i].blue, table[i].green, table[i].red, table[i].reserved}))
        << "colour " << i;
  }
}

class PngSuiteImage : public testing::TestWithParam<std::string> {};

TEST_P(PngSuiteImage, DecodesToLibpngsPixels) {
  const std::string path = test::pngSuitePath(GetParam());
  ReferenceImage reference;
  ASSERT_TRUE(readReference(path, reference)) << "libpng cannot read " << path;
  Decoded decoded = test::decodePng(test::readFile(path));
  // Without a finished decode there may be no pixels to read, so this has to end the test before
  // dibPixel is called.
  ASSERT_EQ(decoded.failedStep, Step::kDone) << pngResultText(decoded.result);
  expectFormat(decoded.format, reference);
  int mismatches = 0;
  for (uint32_t y = 0; y < reference.height; y++) {
    // The count runs across rows: after five wrong pixels the inner loop no longer starts, which
    // keeps a wholly wrong image from flooding the log.
    for (uint32_t x = 0; x < reference.width && mismatches < 5; x++) {
      Bytes expected = expectedPixel(reference, x, y);
      Bytes actual = test::dibPixel(decoded, x, y);
      if (actual != expected) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        mismatches++;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PngSuite, PngSuiteImage, testing::ValuesIn(decodableSuiteFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // extension is cut off: basn0g01.png becomes basn0g01.
                           return info.param.substr(0, info.param.find('.'));
                         });

TEST(PngSuite, IsThereWithEveryBrokenFileAccountedFor) {
  std::vector<std::string> names = suiteFiles();
  // An absent suite gives no names and thus no pixel tests at all, which would look like success
  // without this count.
  ASSERT_GE(names.size(), 170u) << "the PNG suite is not at " << ZORVI_PNGSUITE_DIR;
  for (const std::string& name : names) {
    // Names with a leading x are the suite's damaged files. Each must be in one of the two lists,
    // so a newly added one cannot go unnoticed.
    if (name[0] != 'x') continue;
    EXPECT_TRUE(isBrokenSuiteFile(name) || kCrcOnlyFiles.count(name) == 1) << name;
  }
}

TEST(PngSuite, BrokenFilesFailAtTheirStep) {
  for (const BrokenSuiteFile& file : kBrokenSuiteFiles) {
    Decoded decoded = test::decodePng(test::readFile(test::pngSuitePath(file.name)));
    EXPECT_EQ(decoded.failedStep, file.step) << file.name;
    EXPECT_EQ(decoded.result, file.result) << file.name << ": " << pngResultText(decoded.result);
  }
}

}  // namespace
}  // namespace zorvi
