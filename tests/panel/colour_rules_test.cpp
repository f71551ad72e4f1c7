#include "core/panel/colour_rules.h"

#include <gtest/gtest.h>

#include "core/answers/verdict.h"

namespace zorvi {
namespace {

TEST(VerdictColour, EveryVerdictText) {
  EXPECT_EQ(verdictColourOf(kVerdictRight), VerdictColour::green);
  EXPECT_EQ(verdictColourOf(kVerdictWrong), VerdictColour::red);
  EXPECT_EQ(verdictColourOf(kVerdictAnagram), VerdictColour::orange);
  EXPECT_EQ(verdictColourOf(kVerdictEmpty), VerdictColour::systemDefault);
  for (const char* nearMiss : {kVerdictOneEdit, kVerdictTwoEdits, kVerdictTooLong, kVerdictNear, kVerdictTooShort,
                               kVerdictSomeIdea}) {
    EXPECT_EQ(verdictColourOf(nearMiss), VerdictColour::gold) << nearMiss;
  }
  // Compared exactly: case and spaces count.
  EXPECT_EQ(verdictColourOf("bravo"), VerdictColour::gold);
  EXPECT_EQ(verdictColourOf(""), VerdictColour::gold);
}

TEST(TextColour, RedOrGreenAbove69GivesBlack) {
  EXPECT_TRUE(blackTextOn(70, 0));
  EXPECT_TRUE(blackTextOn(0, 70));
  EXPECT_FALSE(blackTextOn(69, 69));
  EXPECT_FALSE(blackTextOn(0, 0));
}

}  // namespace
}  // namespace zorvi
