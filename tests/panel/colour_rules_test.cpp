#include "core/panel/colour_rules.h"

#include <gtest/gtest.h>

namespace zorvi {
namespace {

TEST(TextColour, RedOrGreenAbove69GivesBlack) {
  EXPECT_TRUE(blackTextOn(70, 0));
  EXPECT_TRUE(blackTextOn(0, 70));
  // The channels are tested separately, not summed: 69 and 69 make 138 and still do not give
  // black.
  EXPECT_FALSE(blackTextOn(69, 69));
  EXPECT_FALSE(blackTextOn(0, 0));
}

// Black where black contrasts at least as much as white. The quiz's default blue-grey is where the
// two rules part: the .exe writes black on it, the page white.
TEST(TextColour, ThePageTakesTheBetterContrast) {
  struct Case {
    uint8_t red, green, blue;
    bool black;
  };
  const Case cases[] = {
      {255, 255, 255, true}, {0, 0, 0, false},    {90, 95, 150, false}, {0, 128, 128, false},
      {255, 255, 0, true},   {0, 0, 255, false},  {128, 128, 128, true}, {118, 118, 118, true},
      {116, 116, 116, false}, {255, 0, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(blackTextOnPage(c.red, c.green, c.blue), c.black)
        << int(c.red) << ", " << int(c.green) << ", " << int(c.blue);
  }
  EXPECT_TRUE(blackTextOn(90, 95));
}

}  // namespace
}  // namespace zorvi
