// The rows below the first view, made after the window is shown: they end as the rows made at once
// would, whatever needs one of them first makes them all, a save before the last one writes every
// answer, and the answers file reaches them.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "player/answers/answers_io.h"
#include "player/control_ids.h"
#include "player/panel/question_panel.h"
#include "panel_test_support.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

constexpr int kQuestions = 96;
// Card 50 must not be among the cards made at first, and its number must be even: only then is its
// restored line, "ville50", the right answer that earns the reward picture.
constexpr int kRewardedLaterCard = 50;  // has the test reward picture 10450

// Odd questions keep a wrong or an empty line, even ones the right answer.
std::string acceptedAnswer(int j) { return "Ville" + std::to_string(j); }
// Questions 1 to 4 get "zzz", "ville2", an empty line and "ville4", and the pattern repeats. The
// small v, where acceptedAnswer has "Ville", makes the right lines depend on a comparison that
// ignores case.
std::string fileLine(int j) {
  if (j % 2 == 0) return "ville" + std::to_string(j);
  return j % 4 == 1 ? "zzz" : "";
}
std::string expectedVerdict(int j) {
  if (j % 2 == 0) return "BRAVO";
  return j % 4 == 1 ? "FAUX" : "?";
}
// The 48 even questions out of 96 are right. The leading space belongs to the label's text.
constexpr char kFullScore[] = " 48 / 96";

// An empty answer still takes a line of its own, ended by CR LF; without it the answers after it
// would move up one question.
std::string answersFileOf(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

std::vector<std::string> restoredLines() {
  std::vector<std::string> lines;
  for (int j = 1; j <= kQuestions; ++j) lines.push_back(fileLine(j));
  return lines;
}

// 96 questions, the picture cards with reward texts and pictures, and an answers file for all.
std::function<void(QuizState&)> restoredQuiz(QuizLayout layout) {
  return [layout](QuizState& quiz) {
    quiz.layout = layout;
    quiz.questionCount = kQuestions;
    if (layout == QuizLayout::pictures) quiz.rewardMode = QuizReward::textAndPicture;
    for (int j = 1; j <= kQuestions; ++j) addQuestion(quiz, acceptedAnswer(j).c_str(), "Capitale ?");
    writeAnswersFile(answersFileOf(restoredLines()));
  };
}

// What the tests compare of each control of the panel.
struct ControlState {
  // Values are copied out, with no window handle among them, so a list can still be compared after
  // its panel is gone.
  std::string className;
  int id;
  DWORD style;
  Box box;
  std::string text;
  bool operator==(const ControlState& other) const {
    return className == other.className && id == other.id && style == other.style && box == other.box &&
           text == other.text;
  }
};

std::ostream& operator<<(std::ostream& out, const ControlState& control) {
  return out << control.className << " " << control.id << " style " << std::hex << control.style << std::dec << " "
             << control.box << " \"" << control.text << "\"";
}

std::vector<ControlState> controlsOf(HWND panel) {
  std::vector<ControlState> found;
  // Goes through the children in Z order, which is also the order the dialog manager tabs in, so
  // comparing two lists compares the controls' order as well.
  for (HWND child = GetWindow(panel, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[64] = "";
    GetClassNameA(child, className, sizeof className);
    found.push_back(ControlState{className, GetDlgCtrlID(child), styleOf(child), boxOf(child), windowText(child)});
  }
  return found;
}

// The identifiers the dialog handling's Tab visits, from the first tab stop round to it again.
std::vector<int> tabOrderOf(HWND panel) {
  std::vector<int> order;
  HWND first = GetNextDlgTabItem(panel, nullptr, FALSE);
  // Normally ends when the walk is back at the first item. The size limit, 193 entries for 96
  // questions, ends a walk caught in a loop without that item.
  for (HWND item = first; item != nullptr && order.size() <= 2 * kQuestions;) {
    order.push_back(GetDlgCtrlID(item));
    item = GetNextDlgTabItem(panel, item, FALSE);
    if (item == first) break;
  }
  return order;
}

int answerFieldsMade(HWND panel) {
  int made = 0;
  while (made < kQuestions && answerField(panel, made + 1) != nullptr) ++made;
  return made;
}

// GetParam works in the TEST_P tests alone; the TEST_F tests on this fixture have no parameter and
// name their layout themselves.
class LaterRowsTest : public PlayerTest, public ::testing::WithParamInterface<QuizLayout> {
 protected:
  HWND panel() const { return questionPanel(); }
  std::string score() const { return windowText(GetDlgItem(headerPanel(), kScoreLabel)); }

  // Opens the quiz as the message loop first finds it, with rows still to come.
  void openWithLaterRows(QuizLayout layout) {
    openShown(restoredQuiz(layout));
    // If the first view held all rows, the tests would pass without any row being made later, so
    // that is ruled out here.
    ASSERT_FALSE(panelComplete(panel()));
    const int made = answerFieldsMade(panel());
    ASSERT_GT(made, 0);
    ASSERT_LT(made, kQuestions);
  }
};

TEST_P(LaterRowsTest, RowsMadeLaterEndAsTheRowsMadeAtOnce) {
  openWithLaterRows(GetParam());
  waitForCompletePanel();
  const std::vector<ControlState> later = controlsOf(panel());
  const std::vector<int> laterTabs = tabOrderOf(panel());
  const int laterFocus = GetDlgCtrlID(GetFocus());
  // The first panel has to go before a second is opened, so everything to compare was read above.
  // The test framework calls TearDown once more after the test.
  TearDown();

  openWithLaterRows(GetParam());
  makeRemainingRows(panel());
  ASSERT_TRUE(panelComplete(panel()));
  EXPECT_EQ(controlsOf(panel()), later);
  EXPECT_EQ(tabOrderOf(panel()), laterTabs);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), laterFocus);

  std::vector<int> fields;
  for (int f = 1; f <= kQuestions; ++f) fields.push_back(kAnswerFieldBase + f);
  EXPECT_EQ(laterTabs, fields) << "Tab goes from field to field in question order";
  if (GetParam() == QuizLayout::list) {
    for (int j = 1; j <= kQuestions; ++j) {
      EXPECT_EQ(boxOf(answerField(panel(), j)), (Box{610, 5 + 25 * (j - 1), 170, 20})) << "row " << j;
    }
  }
}

TEST_P(LaterRowsTest, RestoredAnswersReachTheLaterRows) {
  openWithLaterRows(GetParam());
  const int firstLater = answerFieldsMade(panel()) + 1;
  // Read before the remaining rows are made, so the score cannot come from the fields alone.
  EXPECT_EQ(score(), kFullScore) << "the later rows' answers count from the start";
  waitForCompletePanel();
  for (int j = firstLater; j <= kQuestions; ++j) {
    HWND field = answerField(panel(), j);
    EXPECT_EQ(windowText(field), fileLine(j)) << "field " << j;
    EXPECT_EQ(verdictOf(panel(), j), expectedVerdict(j)) << "field " << j;
    EXPECT_EQ(SendMessageA(field, EM_GETMODIFY, 0, 0), 0) << "field " << j << " holds nothing typed";
  }
  if (GetParam() != QuizLayout::pictures) return;
  ASSERT_GE(kRewardedLaterCard, firstLater);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(panel(), kRewardLabelBase + kRewardedLaterCard)));
  BITMAP shown{};
  const auto picture = reinterpret_cast<HBITMAP>(
      SendMessageA(GetDlgItem(panel(), kPictureBoxBase + kRewardedLaterCard), STM_GETIMAGE, IMAGE_BITMAP, 0));
  ASSERT_NE(picture, nullptr) << "the reward picture earned by the restored answer";
  GetObjectA(picture, sizeof shown, &shown);
  EXPECT_EQ(shown.bmHeight, 130);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LaterRowsTest, ::testing::Values(QuizLayout::list, QuizLayout::pictures),
                         [](const ::testing::TestParamInfo<QuizLayout>& info) {
                           return std::string(info.param == QuizLayout::list ? "list" : "pictures");
                         });

// Delivers what the panel posted itself of one message.
void deliverPosted(HWND panel, UINT message) {
  MSG posted;
  while (PeekMessageA(&posted, panel, message, message, PM_REMOVE)) DispatchMessageA(&posted);
}

struct PlayerWindows {
  HWND main;
  HWND header;
  HWND panel;
};

struct Trigger {
  const char* name;
  QuizLayout layout;
  // A plain function pointer: the lambdas in the table capture nothing and get the windows, new in
  // each round, as arguments.
  void (*act)(const PlayerWindows& windows, int lastFieldMade);
};

void releaseKey(HWND field, WPARAM key) { SendMessageA(field, WM_KEYUP, key, 0); }

const Trigger kTriggers[] = {
    {"the wheel", QuizLayout::list,
     [](const PlayerWindows& windows, int) {
       // One notch towards the user is -120 in the high word; as a WORD it is 0xFF88. The panel
       // posts itself a scroll request instead of scrolling at once, which is why that message is
       // delivered next.
       SendMessageA(windows.panel, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
       deliverPosted(windows.panel, WM_VSCROLL);
     }},
    {"the scroll bar", QuizLayout::list,
     [](const PlayerWindows& windows, int) { SendMessageA(windows.panel, WM_VSCROLL, SB_LINEDOWN, 0); }},
    {"Page Down in a field", QuizLayout::list,
     [](const PlayerWindows& windows, int) { releaseKey(answerField(windows.panel, 1), VK_NEXT); }},
    {"Tab past the last field made", QuizLayout::list,
     [](const PlayerWindows& windows, int lastFieldMade) {
       HWND last = answerField(windows.panel, lastFieldMade);
       // The dialog manager moves on from the focused control, so the last field needs the focus
       // first. The field after it must exist by the time Tab looks for it.
       SetFocus(last);
       MSG tab{last, WM_KEYDOWN, VK_TAB, 0, 0, {}};
       IsDialogMessageA(windows.panel, &tab);
       EXPECT_EQ(GetFocus(), answerField(windows.panel, lastFieldMade + 1)) << "the next field takes the focus";
     }},
    {"F1", QuizLayout::list, [](const PlayerWindows& windows, int) { releaseKey(answerField(windows.panel, 1), VK_F1); }},
    {"F2", QuizLayout::list, [](const PlayerWindows& windows, int) { releaseKey(answerField(windows.panel, 1), VK_F2); }},
    {"Sauver", QuizLayout::list,
     [](const PlayerWindows& windows, int) { SendMessageA(windows.header, WM_COMMAND, kSaveButton, 0); }},
    {"a change of size", QuizLayout::list,
     [](const PlayerWindows& windows, int) {
       SetWindowPos(windows.main, nullptr, 0, 0, 930, 800, SWP_NOMOVE | SWP_NOZORDER);
     }},
    {"Cacher", QuizLayout::pictures,
     [](const PlayerWindows& windows, int) {
       // CheckDlgButton changes the box without notifying its parent, so the command that a click
       // would send follows by hand.
       CheckDlgButton(windows.header, kHideSolvedBox, BST_CHECKED);
       SendMessageA(windows.header, WM_COMMAND, kHideSolvedBox, 0);
     }},
};

TEST_F(LaterRowsTest, WhateverNeedsALaterRowMakesThemAllFirst) {
  for (const Trigger& trigger : kTriggers) {
    SCOPED_TRACE(trigger.name);
    openWithLaterRows(trigger.layout);
    trigger.act(PlayerWindows{mainWindow(), headerPanel(), panel()}, answerFieldsMade(panel()));
    EXPECT_TRUE(panelComplete(panel()));
    EXPECT_EQ(answerFieldsMade(panel()), kQuestions);
    // Closes this round's player before the next opens. After the last round the framework's own
    // TearDown follows directly, so TearDown has to bear a second call.
    TearDown();
  }
}

TEST_F(LaterRowsTest, LaterRowsStopForAWaitingMessage) {
  openWithLaterRows(QuizLayout::list);
  const int made = answerFieldsMade(panel());
  PostMessageA(mainWindow(), WM_NULL, 0, 0);
  // At least one row is made before a waiting message ends the work, so a steady stream of
  // messages cannot hold it up for good.
  EXPECT_TRUE(doLaterPanelWork(panel()));
  EXPECT_EQ(answerFieldsMade(panel()), made + 1) << "one row, then the message";
  pumpMessages();
  EXPECT_TRUE(doLaterPanelWork(panel()));
  EXPECT_TRUE(panelComplete(panel())) << "the rest, with nothing waiting";
}

TEST_F(LaterRowsTest, ASaveBeforeTheLastRowIsMadeWritesEveryAnswer) {
  openWithLaterRows(QuizLayout::list);
  SetWindowTextA(answerField(panel(), 1), "Lyon");  // typed, not judged yet
  saveAnswers(quiz());
  // Question 1 was restored as "zzz" and now has the typed text; the other 95 lines must come back
  // as they were, right, wrong or empty.
  std::vector<std::string> lines = restoredLines();
  lines[0] = "Lyon";
  EXPECT_EQ(readAnswersFile(), answersFileOf(lines));
}

}  // namespace
}  // namespace zorvi::testing
