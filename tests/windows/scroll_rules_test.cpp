#include "player/panel/scroll_rules.h"

#include <vector>

#include <gtest/gtest.h>

namespace zorvi {
namespace {

// A bar over 1400 pixels of content with 401 visible: positions 0 to 1000, page 400.
constexpr ScrollBarState kBar{0, 1000, 400, 300, 700};

struct RequestCase {
  int code;
  int target;
  int expected;
};

TEST(VerticalScroll, EveryRequestLandsWithinTheRange) {
  const RequestCase cases[] = {
      {kScrollLineBack, 0, 0},        // 300 - 310, clamped
      {kScrollLineForward, 0, 610},
      {kScrollPageBack, 0, 0},
      {kScrollPageForward, 0, 700},
      {kScrollThumbPosition, 0, 300},  // the track request already moved the view
      {kScrollThumbTrack, 0, 700},
      {kScrollTop, 0, 0},
      {kScrollBottom, 0, 1000},
      {kScrollWheelStepDown, 0, 350},
      {kScrollWheelStepUp, 0, 250},
      {kScrollToTarget, 640, 640},
      {kScrollToTarget, 5000, 1000},
      {kScrollToTarget, -7, 0},
      {42, 640, 300},
  };
  for (const RequestCase& c : cases) {
    EXPECT_EQ(verticalScrollPosition(c.code, kBar, c.target), c.expected) << "code " << c.code;
  }
}

TEST(HorizontalScroll, ArrowsMoveOnePixelAndTheEndsDoNothing) {
  const RequestCase cases[] = {
      {kScrollLineBack, 0, 299},   {kScrollLineForward, 0, 301}, {kScrollPageBack, 0, 0},
      {kScrollPageForward, 0, 700}, {kScrollThumbTrack, 0, 700},  {kScrollThumbPosition, 0, 300},
      {kScrollTop, 0, 300},         {kScrollBottom, 0, 300},      {kScrollToTarget, 900, 300},
  };
  for (const RequestCase& c : cases) {
    EXPECT_EQ(horizontalScrollPosition(c.code, kBar), c.expected) << "code " << c.code;
  }
}

TEST(ScrollBarFit, LargestPositionIsContentMinusClient) {
  const ScrollBarFit tall = fitScrollBar(900, 500);
  EXPECT_FALSE(tall.resetPosition);
  EXPECT_EQ(tall.maximum, 898);
  EXPECT_EQ(tall.page, 499);
  // The system stops positions at maximum - page + 1.
  EXPECT_EQ(tall.maximum - tall.page + 1, 900 - 500);
}

TEST(ScrollBarFit, ContentThatFitsGivesAPageOverTheWholeRange) {
  for (int content : {80, 500}) {
    const ScrollBarFit fit = fitScrollBar(content, 500);
    EXPECT_TRUE(fit.resetPosition) << content;
    EXPECT_EQ(fit.maximum - fit.page + 1, 0) << content;
  }
}

TEST(Wheel, FiftyPixelsForEach120OfTheDeltasAddedUp) {
  struct Case {
    const char* name;
    std::vector<int> deltas;
    int notches;  // added up over the turns
    int pixels;
    int remainder;
  };
  const Case cases[] = {
      {"one notch away", {120}, -1, 0, 0},
      {"one notch towards", {-120}, 1, 0, 0},
      {"two notches in one message", {-240}, 2, 0, 0},
      {"half a notch", {60}, 0, -25, 0},
      {"two halves", {60, 60}, 0, -50, 0},
      {"a touchpad's small steps", {-10, -10, -10, -10, -10, -10}, 0, 25, 0},
      {"a step under a pixel is kept for the next", {-1}, 0, 0, 50},
      {"three such steps make one", {-1, -1, -1}, 0, 1, 30},
      {"back and forth", {-60, 60}, 0, 0, 0},
      {"a notch and a half", {-180}, 1, 25, 0},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    int remainder = 0;
    int notches = 0;
    int pixels = 0;
    for (int delta : entry.deltas) {
      const WheelScroll scroll = wheelScroll(remainder, delta);
      EXPECT_LT(scroll.pixels < 0 ? -scroll.pixels : scroll.pixels, 50);
      notches += scroll.notches;
      pixels += scroll.pixels;
    }
    EXPECT_EQ(notches, entry.notches);
    EXPECT_EQ(pixels, entry.pixels);
    EXPECT_EQ(remainder, entry.remainder);
  }
}

TEST(FieldScrollTarget, PutsTheFieldBelowThePanelTopAndNeverPastItsBottom) {
  // Field 600 pixels below the visible top, view at 100: the field is 700 into the content.
  EXPECT_EQ(fieldScrollTarget(100, 600, 20, 500), 700 - 360);
  // A field above the view (negative top) is brought down to the same place.
  EXPECT_EQ(fieldScrollTarget(2000, -900, 20, 500), 1100 - 360);
  // A low panel puts the field at its bottom edge, then at its top.
  EXPECT_EQ(fieldScrollTarget(0, 600, 20, 200), 600 - 180);
  EXPECT_EQ(fieldScrollTarget(0, 600, 20, 10), 600);
}

}  // namespace
}  // namespace zorvi
