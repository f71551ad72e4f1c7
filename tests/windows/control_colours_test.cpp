/*
 * Checks that a static control's colour follows from its identifier and the number of answer
 * fields alone, mostly by probing identifiers on both sides of a range's edge; no window is
 * needed.
 */
#include "player/panel/control_colours.h"

#include <gtest/gtest.h>

namespace zorvi {
namespace {

struct IdCase {
  int id;
  StaticColour colour;
};

TEST(StaticColour, ChosenByIdentifierRange) {
  constexpr int kFields = 8;  // four questions with two answers each
  // The field count ends two of the ranges: with 8 fields, 5008 still has the verdict colour and
  // 5009 the system default, and likewise 8008 and 8009.
  const IdCase cases[] = {
      {2000, StaticColour::background},       {2004, StaticColour::background},
      {2248, StaticColour::background},       {2249, StaticColour::systemDefault},
      {156, StaticColour::background},        {155, StaticColour::systemDefault},
      {8000, StaticColour::systemDefault},    {8001, StaticColour::background},
      {8008, StaticColour::background},       {8009, StaticColour::systemDefault},
      {5000, StaticColour::systemDefault},    {5001, StaticColour::verdict},
      {5008, StaticColour::verdict},          {5009, StaticColour::systemDefault},
      {3000, StaticColour::questionText},     {4001, StaticColour::systemDefault},
      {9901, StaticColour::systemDefault},
  };
  for (const IdCase& c : cases) EXPECT_EQ(staticColourOf(c.id, kFields), c.colour) << "control " << c.id;
}

}  // namespace
}  // namespace zorvi
