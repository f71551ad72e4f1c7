/*
 * Runs runPicture on PNG files and checks the BMP it writes byte by byte, or the error it gives
 * instead. draw() wraps the call and returns the exit code and output; the tests then read the
 * written file back themselves. The good inputs are two pixels wide, so the whole expected file
 * can be worked out by hand.
 */
#include "authoring/cli/picture_command.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>

#include "authoring/cli/exit_codes.h"
#include "authoring/files/file_bytes.h"
#include "png_fixtures.h"
#include "test_support.h"

namespace zorvi {
namespace {

// Passes an empty first argument where the check tests pass fixturePlayer(): drawing a picture is
// tested without a player.
CommandRun draw(const std::string& png, const std::string& bmp) {
  return runCommand({}, [&](const ToolContext& tool) { return runPicture(png, bmp, tool); });
}

TEST(PictureCommand, WritesTheBitmapThePlayerMakes) {
  const std::string bmp = makeTestFolder("picture") + "/red-blue.bmp";
  const CommandRun drawn = draw(ZORVI_TEST_DATA "/red-blue.png", bmp);
  ASSERT_EQ(drawn.exitCode, kExitOk) << drawn.err;
  EXPECT_EQ(drawn.out, "Wrote " + bmp + ": 2 x 1 pixels, 24 bits per pixel; the player shows it at 260 x 130\n");
  Bytes file;
  ASSERT_TRUE(readFileBytes(bmp, file));
  // The size is 14 + 40 + 8 = 62: two headers, then one row of 2 * 3 = 6 bytes padded to a
  // multiple of four. The height is stored as -1, hence the four 0xFF, which marks rows running
  // from the top down.
  const Bytes expected = {
      'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,          // file header: size, pixels at 54
      40, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0,  // 2 wide, 1 high top-down, one plane
      24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0xFF, 0xFF, 0, 0, 0, 0,  // red and blue as B G R, the row padded to 8 bytes
  };
  EXPECT_EQ(hexOf(file), hexOf(expected));
}

// The player draws a PNG's colours solid, whatever its transparency: the file holds no alpha
// byte for a viewer to blend by.
TEST(PictureCommand, WritesATransparentPictureSolid) {
  const std::string folder = makeTestFolder("picture-alpha");
  const std::string png = folder + "/halves.png";
  // One pixel per half, with alpha 40 and 200. Blended over white, the red one would become 255,
  // 215, 215; the bytes expected below are those of the opaque picture.
  ASSERT_TRUE(writeFileBytes(png, libpngFile(halvesPicture(2, 1, PNG_FORMAT_RGBA, {255, 0, 0, 40}, {0, 0, 255, 200}))));
  const CommandRun drawn = draw(png, folder + "/halves.bmp");
  ASSERT_EQ(drawn.exitCode, kExitOk) << drawn.err;
  Bytes file;
  ASSERT_TRUE(readFileBytes(folder + "/halves.bmp", file));
  // Stops here on another size, since the lines below index into the file.
  ASSERT_EQ(file.size(), 62u);
  // The size cannot tell the formats apart: two pixels of 32 bits also fill 8 bytes.
  EXPECT_EQ(file[28], 24) << "bits per pixel";
  EXPECT_EQ(hexOf(Bytes(file.begin() + 54, file.end())), hexOf(Bytes{0, 0, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST(PictureCommand, SaysWhatItCannotShow) {
  const std::string folder = makeTestFolder("picture-bad");
  // JPEG bytes under a .png name: the answer must come from the content.
  ASSERT_TRUE(writeFileBytes(folder + "/photo.png", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'}));
  Bytes cut;
  ASSERT_TRUE(readFileBytes(ZORVI_TEST_DATA "/red-blue.png", cut));
  // The signature and the IHDR chunk take 8 + 25 = 33 bytes, so the cut falls 7 bytes into the
  // next chunk.
  cut.resize(40);
  ASSERT_TRUE(writeFileBytes(folder + "/cut.png", cut));
  writeTextFile(folder, "notes.png", "not a picture");
  // A few bytes that declare 12000 x 12000 truecolour pixels.
  Bytes huge;
  ASSERT_TRUE(readFileBytes(ZORVI_TEST_DATA "/red-blue.png", huge));
  // Width and height as big-endian numbers, 0x2EE0 = 12000, placed at offset 16 after the
  // signature, chunk length and chunk type. At three bytes a pixel that makes 432 million bytes.
  // The chunk's checksum is left as it was, yet the size is what must be reported.
  const uint8_t size[8] = {0, 0, 0x2E, 0xE0, 0, 0, 0x2E, 0xE0};
  std::copy(size, size + 8, huge.begin() + 16);
  ASSERT_TRUE(writeFileBytes(folder + "/huge.png", huge));
  struct Case {
    std::string png;
    std::string err;
  };
  const Case cases[] = {
      {folder + "/none.png", folder + "/none.png: error: cannot read the file\n"},
      {folder + "/notes.png", folder + "/notes.png: error: this is not a PNG picture\n"},
      {folder + "/photo.png", folder + "/photo.png: error: this is a JPEG picture, which Windows reads for the player: "
                                       "only PNG pictures go through its own decoder\n"},
      {folder + "/cut.png", folder + "/cut.png: error: the player cannot show it: the file has no IDAT chunk\n"},
      {folder + "/huge.png", folder + "/huge.png: error: the player cannot show it: the image is too large: its "
                                      "pixels would take more than 200 MB to decode\n"},
  };
  for (const Case& entry : cases) {
    const CommandRun drawn = draw(entry.png, folder + "/out.bmp");
    EXPECT_EQ(drawn.exitCode, kExitBadInput);
    EXPECT_EQ(drawn.err, entry.err);
  }
  // The picture is good here, so the failure comes from the output path, whose folders do not
  // exist.
  EXPECT_NE(draw(ZORVI_TEST_DATA "/red-blue.png", folder + "/no/such/folder/out.bmp").err.find("cannot write"),
            std::string::npos);
}

}  // namespace
}  // namespace zorvi
