#include "core/panel/colour_rules.h"

#include <gtest/gtest.h>

namespace zorvi {
namespace {

TEST(TextColour, RedOrGreenAbove69GivesBlack) {
  EXPECT_TRUE(blackTextOn(70, 0));
  EXPECT_TRUE(blackTextOn(0, 70));
  EXPECT_FALSE(blackTextOn(69, 69));
  EXPECT_FALSE(blackTextOn(0, 0));
}

}  // namespace
}  // namespace zorvi
