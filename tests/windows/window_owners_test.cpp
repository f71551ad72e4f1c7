// Who ends what: a close request destroys the main window and every window in it, in every layout;
// the link alone shows the pointing hand; a failed start says so and ends with a failure code.
#include <gtest/gtest.h>

#include "player/control_ids.h"
#include "message_box_answerer.h"
#include "player/resources/resource_ids.h"
#include "player/shell/startup.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

class WindowOwnersTest : public PlayerTest {
 protected:
  void openQuiz(QuizLayout layout) {
    open([layout](QuizState& quiz) {
      quiz.layout = layout;
      quiz.questionCount = 2;
      addQuestion(quiz, "Paris", "France");
      addQuestion(quiz, "Rome", "Italie");
    });
  }
};

bool quitPosted() {
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

TEST_F(WindowOwnersTest, ACloseRequestDestroysTheMainWindowWithBothPanelsInEveryLayout) {
  for (QuizLayout layout : {QuizLayout::list, QuizLayout::pictures, QuizLayout::audio, QuizLayout::video}) {
    openQuiz(layout);
    HWND main = mainWindow();
    HWND header = headerPanel();
    HWND panel = questionPanel();
    HWND field = GetDlgItem(panel, kAnswerFieldBase + 1);
    ASSERT_FALSE(quitPosted());
    SendMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main)) << static_cast<int>(layout);
    EXPECT_FALSE(IsWindow(header)) << static_cast<int>(layout);
    EXPECT_FALSE(IsWindow(panel)) << static_cast<int>(layout);
    if (field != nullptr) EXPECT_FALSE(IsWindow(field)) << static_cast<int>(layout);
    EXPECT_FALSE(player().mainWindow) << "its owner holds nothing more";
    EXPECT_TRUE(quitPosted()) << static_cast<int>(layout);
    TearDown();
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }
}

// A static control asks its parent which cursor to show; only the link answers with the hand.
TEST_F(WindowOwnersTest, TheHandShowsOverTheLinkAloneAndTheStaticClassKeepsItsArrow) {
  openQuiz(QuizLayout::list);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HCURSOR hand = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHandCursor));
  ASSERT_NE(hand, nullptr);
  auto askCursor = [this](int id, WORD hit) {
    return SendMessageA(headerPanel(), WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(headerPanel(), id)),
                        MAKELPARAM(hit, WM_MOUSEMOVE));
  };
  SetCursor(arrow);
  EXPECT_EQ(askCursor(kTitleLabel, HTCLIENT), FALSE);
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(askCursor(kLinkLabel, HTBORDER), FALSE);
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(askCursor(kLinkLabel, HTCLIENT), TRUE);
  EXPECT_EQ(GetCursor(), hand);
  SetCursor(arrow);
  for (HWND label : {GetDlgItem(headerPanel(), kLinkLabel), GetDlgItem(questionPanel(), kVerdictLabelBase + 1)}) {
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(label, GCLP_HCURSOR)), arrow);
  }
}

TEST(StartFailure, AClassThatCannotBeRegisteredIsToldAndEndsWithAFailureCode) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  registerMainClass(instance);  // a second registration of the class fails
  MessageBoxAnswerer boxes;
  EXPECT_EQ(runZorvi(instance), kStartFailedExitCode);
  EXPECT_NE(kStartFailedExitCode, 0);
  const std::vector<ShownMessage> shown = boxes.take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Zorvi");
  EXPECT_EQ(shown[0].text, "Erreur dans la création de la fenêtre principale");
  EXPECT_EQ(shown[0].owner, nullptr);
}

}  // namespace
}  // namespace zorvi::testing
