// The answer fields' keys and focus, sent as the keyboard and the dialog handling send them.
#include <vector>

#include "player/control_ids.h"
#include "player/panel/media.h"
#include "panel_test_support.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

// The right answers are Paris, Paris, Rome, Paris, so that one text is right in three fields and
// wrong in field 3; F1 is tested on that mix.
class AnswerFieldTest : public PlayerTest {
 protected:
  void openCapitals(QuizLayout layout = QuizLayout::list) {
    open([this, layout](QuizState& quiz) {
      quiz.layout = layout;
      quiz.questionCount = 4;
      for (const char* capital : {"Paris", "Paris", "Rome", "Paris"}) addQuestion(quiz, capital, "Capitale ?");
      // Media must be ready before the panel is built, since an audio panel without it gets no
      // answer fields.
      if (layout == QuizLayout::audio) initMedia(player());
    });
  }
  HWND panel() const { return questionPanel(); }
  HWND field(int f) const { return answerField(panel(), f); }
  // A key as the message loop hands it over: through the panel's dialog handling first.
  void press(HWND target, UINT message, WPARAM key) const {
    MSG keyMessage{target, message, key, 1, static_cast<DWORD>(GetMessageTime()), {0, 0}};
    // A nonzero result means the dialog handling has already processed the message, Tab's move of
    // the focus included; dispatching it again would deliver the key twice.
    if (!IsDialogMessageA(panel(), &keyMessage)) {
      TranslateMessage(&keyMessage);
      DispatchMessageA(&keyMessage);
    }
    pumpMessages();
  }
  void pressKey(HWND target, WPARAM key) const {
    press(target, WM_KEYDOWN, key);
    // The release goes to whichever window has the focus by now, as on a real keyboard: after Tab
    // that is the next field, not the target.
    press(GetFocus(), WM_KEYUP, key);
  }
};

TEST_F(AnswerFieldTest, GainingTheFocusSelectsTheWholeText) {
  openCapitals();
  SetWindowTextA(field(2), "Lyon");
  SetFocus(field(2));
  // Both start away from the expected 0 and 4, so a message that fills in nothing cannot pass.
  DWORD start = 1;
  DWORD end = 0;
  SendMessageA(field(2), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
}

TEST_F(AnswerFieldTest, TypingAloneJudgesNothingAndTabJudgesTheFieldLeft) {
  openCapitals();
  SetFocus(field(1));
  SetWindowTextA(field(1), "paris");
  EXPECT_EQ(verdictOf(panel(), 1), "?");
  pressKey(field(1), VK_TAB);
  EXPECT_EQ(GetFocus(), field(2));
  EXPECT_EQ(verdictOf(panel(), 1), "BRAVO");
}

TEST_F(AnswerFieldTest, EnterJudgesTheFieldAndKeepsItsTextAndFocus) {
  openCapitals();
  SetFocus(field(1));
  SetWindowTextA(field(1), "Paris");
  EXPECT_EQ(SendMessageA(field(1), WM_CHAR, '\r', 1), 0);  // no character, no beep
  EXPECT_EQ(windowText(field(1)), "Paris");
  // The character of Enter judges nothing; the release of the key, sent next, does.
  EXPECT_EQ(verdictOf(panel(), 1), "?");
  EXPECT_EQ(SendMessageA(field(1), WM_KEYUP, VK_RETURN, 0), 1);
  EXPECT_EQ(verdictOf(panel(), 1), "BRAVO");
  EXPECT_EQ(GetFocus(), field(1));
}

// Records the commands the panel receives, then hands every message on.
WNDPROC panelProcedure = nullptr;
// Kept outside the fixture because a window procedure receives no test object; the test clears it
// before recording.
std::vector<WPARAM> panelCommands;
LRESULT CALLBACK recordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) panelCommands.push_back(wParam);
  return CallWindowProcA(panelProcedure, window, message, wParam, lParam);
}

TEST_F(AnswerFieldTest, EnterPressesNoMediaButton) {
  openCapitals(QuizLayout::audio);
  panelCommands.clear();
  // The call returns the procedure it replaces, which recordCommands needs to pass messages on.
  panelProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(panel(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordCommands)));
  SetFocus(field(3));
  SetWindowTextA(field(3), "Rome");
  pressKey(field(3), VK_RETURN);
  // The panel gets its own procedure back before the checks, so nothing sent later, its closing
  // included, is recorded.
  SetWindowLongPtrA(panel(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(panelProcedure));
  EXPECT_EQ(verdictOf(panel(), 3), "BRAVO");
  EXPECT_EQ(GetFocus(), field(3));
  EXPECT_EQ(windowText(field(3)), "Rome");
  for (WPARAM command : panelCommands) {
    // The low word of a WM_COMMAND is the control's identifier, so notifications from the answer
    // field itself may be recorded without failing the test.
    EXPECT_FALSE(LOWORD(command) > kPlayButtonBase && LOWORD(command) <= kStopButtonBase + 96) << LOWORD(command);
  }
}

TEST_F(AnswerFieldTest, F1TriesTheTextInEveryFieldNotYetRight) {
  openCapitals();
  answer(panel(), 1, "PARIS ");
  SetFocus(field(3));
  SetWindowTextA(field(3), "paris");
  SendMessageA(field(3), WM_KEYUP, VK_F1, 0);
  EXPECT_EQ(windowText(field(1)), "PARIS ");  // already right: left alone
  EXPECT_EQ(windowText(field(2)), "paris");
  EXPECT_EQ(windowText(field(4)), "paris");
  for (int f : {1, 2, 4}) EXPECT_EQ(verdictOf(panel(), f), "BRAVO") << f;
  // The field F1 was pressed in is judged too: "paris" is wrong where Rome is asked, so the score
  // is 3 of 4.
  EXPECT_EQ(verdictOf(panel(), 3), "FAUX");
  EXPECT_EQ(GetFocus(), field(3));
  EXPECT_EQ(windowText(GetDlgItem(headerPanel(), kScoreLabel)), " 3 / 4");
}

// F1 puts the text only where it is right: a wrong text typed elsewhere stays, judged or not.
TEST_F(AnswerFieldTest, F1KeepsTheTextOfEveryFieldWhereTheTextIsNotRight) {
  open([](QuizState& quiz) {
    quiz.questionCount = 4;
    for (const char* capital : {"Paris", "Lyon", "Paris", "Nice"}) addQuestion(quiz, capital, "Ville ?");
  });
  answer(panel(), 2, "Lyo");
  SetWindowTextA(field(4), "Nic");  // typed, not judged yet
  SetFocus(field(1));
  SetWindowTextA(field(1), "paris");
  SendMessageA(field(1), WM_KEYUP, VK_F1, 0);
  EXPECT_EQ(windowText(field(2)), "Lyo");
  // Still the verdict on "Lyo" from before F1, not one on "paris".
  EXPECT_EQ(verdictOf(panel(), 2), "Quasiment");
  EXPECT_EQ(windowText(field(3)), "paris");
  EXPECT_EQ(windowText(field(4)), "Nic");
  // Trying the text here has not judged what was typed: "Nic" would no longer show "?" if it had.
  EXPECT_EQ(verdictOf(panel(), 4), "?");
  EXPECT_EQ(GetFocus(), field(1));
  EXPECT_EQ(windowText(GetDlgItem(headerPanel(), kScoreLabel)), " 2 / 4");
  // F1 has also saved, with no F2 pressed, and the file holds the unjudged "Nic" as well.
  EXPECT_EQ(readAnswersFile(), "paris\r\nLyo\r\nparis\r\nNic\r\n");
}

TEST_F(AnswerFieldTest, F2SavesEveryFieldAsItStands) {
  openCapitals();
  answer(panel(), 1, "Paris");
  SetWindowTextA(field(3), " rome");  // typed, not judged yet
  SendMessageA(field(1), WM_KEYUP, VK_F2, 0);
  // One line for each of the four fields: empty fields give empty lines, and the space before
  // "rome" is kept.
  EXPECT_EQ(readAnswersFile(), "Paris\r\n\r\n rome\r\n\r\n");
}

}  // namespace
}  // namespace zorvi::testing
