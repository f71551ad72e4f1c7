// Judging answers on the real panel: verdict labels, score and code in the header, the rewards of
// every reward mode, two answers per question.
#include <string>

#include "player/control_ids.h"
#include "panel_test_support.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

// Reads results where the player sees them, in the labels of the two panels; only solved() asks
// the game itself, whose record can differ from the current verdict.
class EvaluationTest : public PlayerTest {
 protected:
  HWND panel() const { return questionPanel(); }
  std::string score() const { return windowText(GetDlgItem(headerPanel(), kScoreLabel)); }
  std::string code() const { return windowText(GetDlgItem(headerPanel(), kCodeDisplay)); }
  // Also false when the label does not exist, so a test that needs to tell the two apart must
  // check for the control separately.
  bool rewardLabelShown(int j) const { return IsWindowVisible(GetDlgItem(panel(), kRewardLabelBase + j)) != 0; }
  bool solved(int j) const { return quiz().game->solved(j); }
};

void capitals(QuizState& quiz) {
  quiz.questionCount = 3;
  addQuestion(quiz, "Paris", "France");
  addQuestion(quiz, "Rome", "Italie");
  addQuestion(quiz, "Berlin", "Allemagne");
  // The codes go by the number of right answers: codes[0] is shown at one right answer, codes[2]
  // at three.
  copyText(quiz.codes[0], kTextSize, "premier");
  copyText(quiz.codes[1], kTextSize, "second");
  copyText(quiz.codes[2], kTextSize, "dernier");
}

TEST_F(EvaluationTest, LeavingAFieldJudgesIt) {
  open(capitals);
  struct Case {
    const char* typed;
    const char* verdict;
  };
  // Surrounding spaces and case do not count. "Pari" is a near miss, and "Sirap" has the letters
  // of Paris in another order. The empty text comes last, to show that "?" returns after a real
  // verdict.
  const Case cases[] = {{"  paris ", "BRAVO"}, {"Pari", "Quasiment"}, {"Sirap", "Anagramme"},
                        {"Londres", "FAUX"},   {"", "?"}};
  for (const Case& c : cases) {
    answer(panel(), 1, c.typed);
    EXPECT_EQ(verdictOf(panel(), 1), c.verdict) << c.typed;
  }
  EXPECT_EQ(verdictOf(panel(), 2), "?");
}

TEST_F(EvaluationTest, ScoreAndCodeFollowTheRightAnswers) {
  open(capitals);
  EXPECT_EQ(score(), " 0 / 3");
  EXPECT_EQ(code(), "");
  answer(panel(), 2, "rome");
  EXPECT_EQ(score(), " 1 / 3");
  // Question 2 was answered first and still gives the first code: the count decides, not which
  // question is right.
  EXPECT_EQ(code(), "premier");
  answer(panel(), 1, "Paris");
  EXPECT_EQ(score(), " 2 / 3");
  EXPECT_EQ(code(), "second");
  answer(panel(), 2, "Rom");
  EXPECT_EQ(score(), " 1 / 3");
  EXPECT_EQ(code(), "premier");
  answer(panel(), 1, "");
  EXPECT_EQ(score(), " 0 / 3");
  // Back at zero the display holds six spaces, not the empty text it had before the first right
  // answer.
  EXPECT_EQ(code(), "      ");
}

TEST_F(EvaluationTest, AnUnchangedVerdictChangesNothing) {
  open(capitals);
  answer(panel(), 1, "Paris");
  // A marker in place of the score: any rewriting of the label would wipe it out, even with the
  // same number.
  SetDlgItemTextA(headerPanel(), kScoreLabel, "unchanged");
  answer(panel(), 1, " PARIS");
  EXPECT_EQ(score(), "unchanged");
}

TEST_F(EvaluationTest, SolvedStaysWhenTheAnswerTurnsWrong) {
  open([](QuizState& quiz) {
    quiz.layout = QuizLayout::pictures;
    quiz.rewardMode = QuizReward::text;
    quiz.questionCount = 1;
    addQuestion(quiz, "Paris", "");
  });
  answer(panel(), 1, "Paris");
  EXPECT_TRUE(solved(1));
  EXPECT_TRUE(rewardLabelShown(1));
  answer(panel(), 1, "Lyon");
  // The game remembers that the question was solved once, while the reward label and the score
  // follow the present answer.
  EXPECT_TRUE(solved(1));
  EXPECT_FALSE(rewardLabelShown(1));
  EXPECT_EQ(score(), " 0 / 1");
}

// On the cards, question j has fields 2j-1 and 2j: Paris and Seine are fields 1 and 2, Rome is
// field 3, and the hidden "-" is field 4.
TEST_F(EvaluationTest, TwoAnswersSolveAQuestionOnlyTogether) {
  open([](QuizState& quiz) {
    quiz.layout = QuizLayout::pictures;
    quiz.rewardMode = QuizReward::text;
    quiz.answersPerQuestion = 2;
    quiz.questionCount = 2;
    addQuestion(quiz, "Paris", "", "Seine");
    addQuestion(quiz, "Rome", "", "-");
  });
  answer(panel(), 2, "seine");
  EXPECT_EQ(verdictOf(panel(), 2), "BRAVO");
  EXPECT_FALSE(solved(1));
  EXPECT_FALSE(rewardLabelShown(1));
  EXPECT_EQ(score(), " 0 / 2");
  answer(panel(), 1, "paris");
  EXPECT_TRUE(solved(1));
  EXPECT_TRUE(rewardLabelShown(1));
  EXPECT_EQ(score(), " 1 / 2");
  // The hidden "-" field of question 2 is always right.
  answer(panel(), 3, "Rome");
  EXPECT_TRUE(solved(2));
  EXPECT_TRUE(rewardLabelShown(2));
  EXPECT_EQ(score(), " 2 / 2");
}

// Unlike the cards, the list gives question n the field n. Field 2 therefore expects Rome, and the
// second answer of the same question, "Tibre", is wrong there.
TEST_F(EvaluationTest, ListWithTwoAnswersJudgesEachRowByItsFirstAnswer) {
  open([](QuizState& quiz) {
    quiz.answersPerQuestion = 2;
    quiz.questionCount = 2;
    addQuestion(quiz, "Paris", "France", "Seine");
    addQuestion(quiz, "Rome", "Italie", "Tibre");
  });
  answer(panel(), 2, "Tibre");
  EXPECT_EQ(verdictOf(panel(), 2), "FAUX");
  answer(panel(), 2, "Rome");
  EXPECT_EQ(verdictOf(panel(), 2), "BRAVO");
  EXPECT_TRUE(solved(2));
  EXPECT_EQ(score(), " 1 / 2");
}

// What one right answer of question 1 reveals, and what changing it to a wrong one takes back,
// in each reward mode. Question 1 has the test picture 401 and the reward picture 10401.
struct RewardCase {
  // The raw number is cast to QuizReward when the quiz is opened.
  int32_t mode;
  bool labelsExist;
  bool labelShownWhenRight;
  bool rewardPictureWhenRight;
  bool labelShownAfterWrong;
};

void PrintTo(const RewardCase& c, std::ostream* out) { *out << "mode " << c.mode; }

class RewardModeTest : public EvaluationTest, public ::testing::WithParamInterface<RewardCase> {
 protected:
  // Opens the quiz before the test body runs. Two questions are needed: answering only the first
  // shows which modes reward a single right answer while another question is still open.
  void SetUp() override {
    const int32_t mode = GetParam().mode;
    open([mode](QuizState& quiz) {
      quiz.layout = QuizLayout::pictures;
      quiz.rewardMode = static_cast<QuizReward>(mode);
      quiz.questionCount = 2;
      addQuestion(quiz, "Paris", "");
      addQuestion(quiz, "Rome", "");
      copyText(questionAt(quiz, 1)->rewardText, kTextSize, "Tour Eiffel");
    });
  }
  // The handle the box holds now; it changes when a reward picture takes the card picture's place.
  HBITMAP picture() const {
    return reinterpret_cast<HBITMAP>(SendMessageA(GetDlgItem(panel(), kPictureBoxBase + 1), STM_GETIMAGE, IMAGE_BITMAP, 0));
  }
};

TEST_P(RewardModeTest, RightThenWrong) {
  const RewardCase& c = GetParam();
  EXPECT_EQ(GetDlgItem(panel(), kRewardLabelBase + 1) != nullptr, c.labelsExist);
  // Has to be read before the answer, since the box gives up this handle when the picture is
  // replaced.
  const HBITMAP before = picture();
  ASSERT_NE(before, nullptr);

  answer(panel(), 1, "Paris");
  EXPECT_EQ(rewardLabelShown(1), c.labelShownWhenRight);
  const HBITMAP reward = picture();
  EXPECT_EQ(reward != before, c.rewardPictureWhenRight);
  if (c.rewardPictureWhenRight) {
    BITMAP size{};
    GetObjectA(reward, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 260);
    EXPECT_EQ(size.bmHeight, 260);
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(before), 0u);  // the replaced picture is deleted
  }

  answer(panel(), 1, "Lyon");
  EXPECT_EQ(rewardLabelShown(1), c.labelShownAfterWrong);
  // Holds for every mode: where no reward picture came, the handle is still the first one.
  EXPECT_EQ(picture(), reward);  // a reward picture stays
}

// Modes 4 and 7 create labels that one right answer of two does not show. Mode 5 is the one case
// here whose label stays after the answer turns wrong; in modes 2 and 3 it hides again.
INSTANTIATE_TEST_SUITE_P(EveryMode, RewardModeTest,
                         ::testing::Values(RewardCase{0, false, false, false, false},
                                           RewardCase{1, false, false, true, false},
                                           RewardCase{2, true, true, false, false},
                                           RewardCase{3, true, true, true, false},
                                           RewardCase{4, true, false, false, false},
                                           RewardCase{5, true, true, false, true},
                                           RewardCase{7, true, false, false, false}));

TEST_F(EvaluationTest, AllRightAtOnceShowsEveryRewardLabel) {
  open([](QuizState& quiz) {
    quiz.layout = QuizLayout::pictures;
    quiz.rewardMode = QuizReward::allSolved;
    quiz.answersPerQuestion = 2;
    quiz.questionCount = 2;
    addQuestion(quiz, "Paris", "", "Seine");
    addQuestion(quiz, "Rome", "", "-");
  });
  answer(panel(), 1, "Paris");
  answer(panel(), 2, "Seine");
  // Question 1 is complete, but nothing shows until question 2 is right as well.
  EXPECT_FALSE(rewardLabelShown(1));
  // Completes the quiz, since the hidden fourth field already counts as right.
  answer(panel(), 3, "Rome");
  EXPECT_TRUE(rewardLabelShown(1));
  EXPECT_TRUE(rewardLabelShown(2));
  EXPECT_TRUE(quiz().game->allSolved());
  answer(panel(), 2, "Loire");
  // Only the label of the question that turned wrong hides again; question 2 keeps its own,
  // although the quiz as a whole is no longer solved.
  EXPECT_FALSE(rewardLabelShown(1));
  EXPECT_TRUE(rewardLabelShown(2));
  EXPECT_FALSE(quiz().game->allSolved());
}

}  // namespace
}  // namespace zorvi::testing
