#include "player/panel/scroll_rules.h"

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

TEST(Wheel, OnlyExactNotchesScroll) {
  EXPECT_EQ(wheelRequest(120), kScrollWheelStepUp);
  EXPECT_EQ(wheelRequest(65416), kScrollWheelStepDown);
  for (unsigned delta : {0u, 60u, 119u, 121u, 240u, 65296u, 65476u}) {
    EXPECT_EQ(wheelRequest(delta), 0) << delta;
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
