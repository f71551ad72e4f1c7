#include "authoring/description/label_fonts.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvi {
namespace {

// Code page 1252 texts; the counts were read back from the player's window under Wine.
TEST(ShownCharacters, CutsAOneLineLabelWhereThePlayerDoes) {
  const LabelRoom title{kTitleFont, kHeaderWidth - 350, 1};
  EXPECT_EQ(shownCharacters("Capitales d'Europe", title), 18u);
  EXPECT_EQ(shownCharacters("Les grandes capitales du monde entier et leurs fleuves, de Paris \xE0 P\xE9kin", title),
            66u);  // "... de Paris à" shows
  EXPECT_EQ(shownCharacters("", title), 0u);
}

TEST(ShownCharacters, WrapsAtSpacesAndLineBreaks) {
  const int i = kGuiFont.widths['i' - 0x20];
  const LabelRoom twoLines{kGuiFont, 10 * i, 2};
  EXPECT_EQ(shownCharacters("iiii iiii", twoLines), 9u);
  EXPECT_EQ(shownCharacters("iiiiii iiiiii", twoLines), 13u);         // the second word goes down
  EXPECT_EQ(shownCharacters("iiiiii iiiiii iiiiii", twoLines), 13u);  // and the third has no line left
  EXPECT_EQ(shownCharacters("ii\r\nii\r\nii", twoLines), 6u);
  EXPECT_EQ(shownCharacters(std::string(25, 'i'), twoLines), 20u);    // a word longer than a line is cut
  EXPECT_EQ(shownCharacters(std::string(25, 'i'), LabelRoom{kGuiFont, 10 * i, 1}), 10u);
}

}  // namespace
}  // namespace zorvi
