// The question panel's colours, asked of its dialog procedure as the dialog manager asks them,
// and what the panel releases when it goes.
#include "core/answers/verdict.h"
#include "player/control_ids.h"
#include "player/panel/question_panel.h"
#include "panel_test_support.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

// No RGB value has its top byte set, so this cannot be taken for a brush's colour.
constexpr COLORREF kNoBrush = 0xFFFFFFFF;
constexpr char kAnswer[] = "Christophe Colomb";

COLORREF brushColour(INT_PTR brush) {
  if (brush == 0) return kNoBrush;
  LOGBRUSH description{};
  GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof description, &description);
  return description.lbColor;
}

// Picture cards with two answers and reward labels: every kind of static control is there. Both
// answers are long enough for every hint.
class PanelColoursTest : public PlayerTest {
 protected:
  void SetUp() override {
    open([](QuizState& quiz) {
      quiz.layout = QuizLayout::pictures;
      quiz.questionCount = 1;
      quiz.answersPerQuestion = 2;
      quiz.rewardMode = QuizReward::text;
      copyText(quiz.answerCaption1, kTextSize, "Nom");
      addQuestion(quiz, kAnswer, "", kAnswer);
    });
    // Kept apart from quiz().questionPanel, which one test sets to null before TearDown releases
    // the context.
    contextOwner_ = questionPanel();
    context_ = GetDC(contextOwner_);
  }
  void TearDown() override {
    ReleaseDC(contextOwner_, context_);
    PlayerTest::TearDown();
  }
  // Calls the dialog procedure directly; for the WM_CTLCOLOR messages its return value is the
  // brush itself, and 0 leaves the control to the default colours. Text colour and background mode
  // are set on context_, where the tests read them.
  INT_PTR colourOf(HWND control) const {
    return questionPanelProc(questionPanel(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context_),
                             reinterpret_cast<LPARAM>(control));
  }
  HWND item(int id) const { return GetDlgItem(questionPanel(), id); }

  HWND contextOwner_ = nullptr;
  HDC context_ = nullptr;
};

TEST_F(PanelColoursTest, VerdictLabelsTakeTheColourOfTheirVerdict) {
  struct Case {
    const char* typed;
    const char* verdict;
    COLORREF colour;
  };
  // The accepted answer has 17 characters: the first 16 give "Quasiment", 15 "Presque", 14 "Trop
  // court" and 10 "Pas loin", all in one colour. The last verdict's literal is split after \xE9
  // because the e that follows would be read as a further hexadecimal digit.
  const Case cases[] = {
      {kAnswer, "BRAVO", RGB(0, 255, 0)},
      {"Paris", "FAUX", RGB(255, 0, 0)},
      {"bmoloC ehpotsirhC", "Anagramme", RGB(255, 100, 0)},
      {"", "?", kNoBrush},
      {"Christophe Colom", "Quasiment", RGB(255, 203, 38)},
      {"Christophe Colo", "Presque", RGB(255, 203, 38)},
      {"Christophe Colomb!!!", "Trop long", RGB(255, 203, 38)},
      {"Christophe", "Pas loin", RGB(255, 203, 38)},
      {"Christophe Col", "Trop court", RGB(255, 203, 38)},
      {"Cristophe Colon", "y a de l'id\xE9" "e", RGB(255, 203, 38)},
  };
  // Both fields belong to question 1 and accept the same answer, so one table serves the two.
  for (int f : {1, 2}) {
    HWND label = item(kVerdictLabelBase + f);
    for (const Case& c : cases) {
      answer(questionPanel(), f, c.typed);
      // Stops the test on a mismatch, as the colour would then belong to another verdict.
      ASSERT_EQ(verdictOf(questionPanel(), f), c.verdict) << c.typed;
      EXPECT_EQ(brushColour(colourOf(label)), c.colour) << c.verdict << " in label " << f;
    }
  }
}

TEST_F(PanelColoursTest, LabelsOnTheBackgroundAreTransparentInBlackOrWhite) {
  struct Case {
    uint8_t red, green, blue;
    COLORREF text;
  };
  // Red or green of 70 is enough for black text and 69 in both is not; blue has no say, as 69, 69,
  // 255 still gets white.
  const Case cases[] = {
      {70, 0, 0, RGB(0, 0, 0)},          {69, 69, 255, RGB(255, 255, 255)},
      {0, 70, 0, RGB(0, 0, 0)},          {0, 0, 0, RGB(255, 255, 255)},
      {90, 95, 150, RGB(0, 0, 0)},
  };
  const HWND labels[] = {item(kNumberLabelBase + 1), item(kCaptionLabel), item(kRewardLabelBase + 1)};
  for (const Case& c : cases) {
    quiz().backgroundRed = c.red;
    quiz().backgroundGreen = c.green;
    quiz().backgroundBlue = c.blue;
    // Brings the brush in line with the new values before the labels ask for it.
    refreshBackgroundBrush(quiz());
    for (HWND label : labels) {
      // Starting values that the panel sets for none of these labels, so what the previous label
      // left in the context cannot pass for this one's result.
      SetBkMode(context_, OPAQUE);
      SetTextColor(context_, RGB(1, 2, 3));
      EXPECT_EQ(colourOf(label), reinterpret_cast<INT_PTR>(quiz().backgroundBrush.get())) << GetDlgCtrlID(label);
      EXPECT_EQ(GetBkMode(context_), TRANSPARENT) << GetDlgCtrlID(label);
      EXPECT_EQ(GetTextColor(context_), c.text) << int(c.red) << "," << int(c.green) << " label " << GetDlgCtrlID(label);
    }
  }
  EXPECT_EQ(questionPanelProc(questionPanel(), WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(context_), 0),
            reinterpret_cast<INT_PTR>(quiz().backgroundBrush.get()));
}

TEST_F(PanelColoursTest, PicturesKeepTheDialogsColoursAndVerdictsTheirTextColour) {
  EXPECT_EQ(colourOf(item(kPictureBoxBase + 1)), 0);
  SetTextColor(context_, RGB(1, 2, 3));
  SetBkMode(context_, OPAQUE);
  answer(questionPanel(), 1, kAnswer);
  colourOf(item(kVerdictLabelBase + 1));
  EXPECT_EQ(GetTextColor(context_), RGB(1, 2, 3));
  EXPECT_EQ(GetBkMode(context_), TRANSPARENT);  // the verdict stands on its colour
}

TEST_F(PanelColoursTest, ClosingKeepsTheBrushAndDestroyingReleasesBrushAndPictures) {
  HWND label = item(kVerdictLabelBase + 1);
  answer(questionPanel(), 1, kAnswer);
  const auto green = reinterpret_cast<HGDIOBJ>(colourOf(label));
  const auto picture = reinterpret_cast<HGDIOBJ>(SendMessageA(item(kPictureBoxBase + 1), STM_GETIMAGE, IMAGE_BITMAP, 0));
  ASSERT_NE(picture, nullptr);
  // A close request alone leaves the panel alive, and it still needs its brush.
  SendMessageA(questionPanel(), WM_CLOSE, 0, 0);
  EXPECT_EQ(GetObjectType(green), static_cast<DWORD>(OBJ_BRUSH));
  DestroyWindow(questionPanel());
  // DestroyWindow leaves this handle dead, so it is cleared before anything else can use it.
  quiz().questionPanel = nullptr;
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(green), 0u);
  EXPECT_EQ(GetObjectType(picture), 0u);
}

}  // namespace
}  // namespace zorvi::testing
