// Scrolling the question panel: bars after resizing, scroll requests, the wheel, and the keys of
// answer fields that move the view.
#include <string>

#include "player/control_ids.h"
#include "player/panel/scroll_rules.h"
#include "panel_test_support.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

class PanelScrollingTest : public PlayerTest {
 protected:
  // The list layout's rows are 25 pixels apart from y 5: 60 rows are 1505 pixels high.
  void openRows(int rows = 60) {
    rows_ = rows;
    open([rows](QuizState& quiz) {
      quiz.questionCount = rows;
      for (int j = 1; j <= rows; ++j) addQuestion(quiz, "Paris", "Capitale ?");
    });
  }
  int contentHeight() const { return 5 + 25 * rows_; }
  int bottom() const { return contentHeight() - client().bottom; }
  HWND panel() const { return questionPanel(); }
  RECT client() const {
    RECT rect;
    GetClientRect(panel(), &rect);
    return rect;
  }
  int vertical() const { return scrollPosition(panel(), SB_VERT); }
  int horizontal() const { return scrollPosition(panel(), SB_HORZ); }
  void request(int code) const { SendMessageA(panel(), WM_VSCROLL, static_cast<WPARAM>(code), 0); }
  // Row j's answer field, in the panel's client coordinates.
  Box field(int j) const { return boxOf(answerField(panel(), j)); }
  void resizeMainWindow(int width, int height) const {
    SetWindowPos(mainWindow(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  }
  // The content follows the position: row j sits where construction put it, moved up by it.
  void expectContentAt(int x, int y) const {
    EXPECT_EQ(field(1).x, 610 - x);
    EXPECT_EQ(field(1).y, 5 - y);
    EXPECT_EQ(field(rows_).y, 5 + 25 * (rows_ - 1) - y);
  }

 private:
  int rows_ = 0;
};

TEST_F(PanelScrollingTest, BarsCoverTheContentWithTheClientAsPage) {
  openRows();
  const RECT visible = client();
  ASSERT_LT(visible.bottom, contentHeight());
  SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE};
  GetScrollInfo(panel(), SB_VERT, &bar);
  EXPECT_EQ(bar.nMin, 0);
  EXPECT_EQ(bar.nMax, contentHeight() - 2);
  EXPECT_EQ(static_cast<int>(bar.nPage), visible.bottom - 1);
  GetScrollInfo(panel(), SB_HORZ, &bar);
  EXPECT_EQ(bar.nMax, 900 - 2);
  EXPECT_EQ(static_cast<int>(bar.nPage), visible.right < 900 ? visible.right - 1 : 899);
  request(SB_BOTTOM);
  EXPECT_EQ(vertical(), bottom());
  expectContentAt(0, bottom());
}

TEST_F(PanelScrollingTest, GrowingAtTheBottomKeepsTheBottomInViewAndShrinkingKeepsThePosition) {
  openRows();
  request(SB_BOTTOM);
  resizeMainWindow(930, 680);
  const int grown = bottom();
  EXPECT_EQ(vertical(), grown);
  expectContentAt(0, grown);
  resizeMainWindow(930, 560);
  EXPECT_EQ(vertical(), grown);
  expectContentAt(0, grown);
}

TEST_F(PanelScrollingTest, ContentThatFitsComesBackIntoView) {
  openRows(20);
  request(kScrollWheelStepDown);
  SendMessageA(panel(), WM_HSCROLL, SB_LINERIGHT, 0);
  resizeMainWindow(1000, 900);
  ASSERT_GE(client().bottom, contentHeight());
  ASSERT_GE(client().right, 900);
  EXPECT_EQ(vertical(), 0);
  EXPECT_EQ(horizontal(), 0);
  expectContentAt(0, 0);
}

TEST_F(PanelScrollingTest, RequestsMoveTheContentWithinTheRange) {
  openRows();
  const int last = bottom();
  const int page = client().bottom - 1;
  struct Step {
    int code;
    int target;
    int expected;
  };
  const Step steps[] = {
      {kScrollWheelStepDown, 0, 50},        {kScrollWheelStepDown, 0, 100},  {kScrollWheelStepUp, 0, 50},
      {kScrollWheelStepUp, 0, 0},           {kScrollWheelStepUp, 0, 0},      {SB_LINEDOWN, 0, 310},
      {SB_PAGEUP, 0, 0},             {SB_PAGEDOWN, 0, page},   {kScrollToTarget, 120, 120},
      {kScrollToTarget, 5000, last}, {kScrollToTarget, -40, 0}, {SB_LINEDOWN, 0, 310},
      {SB_TOP, 0, 0},
  };
  for (const Step& step : steps) {
    player().panel.scrollTarget = step.target;
    request(step.code);
    EXPECT_EQ(vertical(), step.expected) << "code " << step.code;
    expectContentAt(0, step.expected);
  }
}

TEST_F(PanelScrollingTest, HorizontalArrowsMoveOnePixel) {
  openRows();
  SendMessageA(panel(), WM_HSCROLL, SB_LINERIGHT, 0);
  SendMessageA(panel(), WM_HSCROLL, SB_LINERIGHT, 0);
  SendMessageA(panel(), WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(horizontal(), 1);
  SendMessageA(panel(), WM_HSCROLL, SB_RIGHT, 0);  // no end requests horizontally
  EXPECT_EQ(horizontal(), 1);
  expectContentAt(1, 0);
}

TEST_F(PanelScrollingTest, EachWheelNotchScrollsFiftyPixelsWhereverItArrives) {
  openRows();
  const WPARAM towards = MAKEWPARAM(0, static_cast<WORD>(-120));
  SendMessageA(panel(), WM_MOUSEWHEEL, towards, 0);
  pumpMessages();
  EXPECT_EQ(vertical(), 50);
  SendMessageA(mainWindow(), WM_MOUSEWHEEL, towards, 0);
  pumpMessages();
  EXPECT_EQ(vertical(), 100);
  // A field passes the wheel up to the panel, which must not pass it on to the main window too.
  SendMessageA(answerField(panel(), 1), WM_MOUSEWHEEL, towards, 0);
  pumpMessages();
  EXPECT_EQ(vertical(), 150);
  SendMessageA(panel(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  pumpMessages();
  EXPECT_EQ(vertical(), 100);
  expectContentAt(0, 100);
}

// A high-resolution wheel or a touchpad sends deltas smaller than a notch, or several notches in
// one message: they are added up, 50 pixels for each 120.
TEST_F(PanelScrollingTest, WheelDeltasAddUpToFiftyPixelsFor120) {
  openRows();
  struct Turn {
    std::vector<int> deltas;
    bool toMainWindow;  // else to the panel
    int position;
  };
  auto wheel = [this](HWND window, int delta) {
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
  };
  const Turn turns[] = {
      {{-240}, false, 100},
      {{-30, -30, -30, -30}, false, 150},
      {{-12, -12, -12, -12, -12}, true, 175},
      {{-1, -1}, false, 175},  // under a pixel: kept for the next turn
      {{-1}, false, 176},
      {{60}, false, 152},  // 24.75 up: the rest waits
  };
  for (const Turn& turn : turns) {
    for (int delta : turn.deltas) wheel(turn.toMainWindow ? mainWindow() : panel(), delta);
    pumpMessages();
    EXPECT_EQ(vertical(), turn.position);
  }
  expectContentAt(0, 152);
}

TEST_F(PanelScrollingTest, PageKeysInAFieldScrollThePanelByAPage) {
  openRows();
  const int page = client().bottom - 1;
  HWND first = answerField(panel(), 1);
  SendMessageA(first, WM_KEYUP, VK_NEXT, 0);
  EXPECT_EQ(vertical(), page);
  SendMessageA(first, WM_KEYUP, VK_PRIOR, 0);
  EXPECT_EQ(vertical(), 0);
  SendMessageA(first, WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(vertical(), page);
  SendMessageA(first, WM_KEYUP, VK_UP, 0);
  EXPECT_EQ(vertical(), 0);
}

TEST_F(PanelScrollingTest, TabBringsAFieldOutsideTheViewIntoIt) {
  openRows();
  // A field in view: nothing moves.
  SendMessageA(answerField(panel(), 3), WM_KEYUP, VK_TAB, 0);
  EXPECT_EQ(vertical(), 0);
  // Below the view: the panel scrolls until the field is inside.
  SendMessageA(answerField(panel(), 25), WM_KEYUP, VK_TAB, 0);
  const int height = client().bottom;
  EXPECT_GT(vertical(), 0);
  EXPECT_GE(field(25).y, 0);
  EXPECT_LE(field(25).y + field(25).height, height);
  // Back above the view (Shift+Tab from the top of the panel).
  request(SB_BOTTOM);
  ASSERT_LT(field(2).y, 0);
  SendMessageA(answerField(panel(), 2), WM_KEYUP, VK_TAB, 0);
  EXPECT_GE(field(2).y, 0);
  EXPECT_LE(field(2).y + field(2).height, height);
}

}  // namespace
}  // namespace zorvi::testing
