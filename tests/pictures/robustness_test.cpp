// Damaged real files: every single-bit flip and every truncation must fail cleanly or decode,
// never read or write out of bounds. Run these under -fsanitize=address,undefined.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace zorvi {
namespace {

using test::Bytes;

// Small files of each kind of row and conversion: sub-byte, 16-bit, palette, alpha, interlaced
// (of an odd size too), Paeth-filtered.
const char* const kFiles[] = {"basn0g01.png", "basi0g02.png", "basn3p04.png", "basi3p02.png",
                              "s09i3p02.png", "basn2c16.png", "basi0g16.png", "basi4a08.png",
                              "basi6a08.png", "f04n0g08.png"};

// Bytes 16, 17, 20 and 21 are the high halves of width and height: flipping them only asks for
// pictures of gigabytes, which is a test of the machine's memory, not of the decoder.
bool isHighSizeByte(size_t offset) { return offset == 16 || offset == 17 || offset == 20 || offset == 21; }

TEST(PngRobustness, EverySingleBitFlipIsSurvived) {
  for (const char* name : kFiles) {
    const Bytes original = test::readFile(test::pngSuitePath(name));
    ASSERT_FALSE(original.empty()) << name;
    for (size_t offset = 0; offset < original.size(); offset++) {
      if (isHighSizeByte(offset)) continue;
      for (int bit = 0; bit < 8; bit++) {
        Bytes damaged = original;
        damaged[offset] ^= static_cast<uint8_t>(1 << bit);
        test::decodePng(damaged);
      }
    }
  }
}

TEST(PngRobustness, EveryTruncationIsSurvived) {
  for (const char* name : kFiles) {
    const Bytes original = test::readFile(test::pngSuitePath(name));
    ASSERT_FALSE(original.empty()) << name;
    for (size_t length = 0; length < original.size(); length++) {
      test::Decoded decoded = test::decodePng(Bytes(original.begin(), original.begin() + length));
      // Only the IEND chunk may go missing without harm.
      if (length < original.size() - 12) {
        EXPECT_NE(decoded.failedStep, test::Step::kDone) << name << " cut at " << length;
      }
    }
  }
}

}  // namespace
}  // namespace zorvi
