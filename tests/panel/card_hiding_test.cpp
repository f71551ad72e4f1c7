/*
 * Tests the pass that hides solved picture cards and the pass that brings them back, by comparing
 * the exact sequence of moves each returns. The fixture builds a quiz with its card records, marks
 * questions solved, runs a pass and copies the moves into a comparable struct. Both passes work on
 * the same records, so a later call in a test depends on what the earlier one left there. Cards
 * lie three to a row, with questions 1 to 3 in the first.
 */
#include "core/panel/card_hiding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace zorvi {
namespace {

struct Shift {
  CardShiftKind kind;
  int amount;
  int sign;
  int question;
  bool operator==(const Shift& other) const {
    return kind == other.kind && amount == other.amount && sign == other.sign && question == other.question;
  }
};

// Joins amount and sign into one number, so a hide of 100 reads -100 in a failure message.
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shift.
std::ostream& operator<<(std::ostream& out, const Shift& shift) {
  return out << "{kind " << static_cast<int>(shift.kind) << ", " << shift.amount * shift.sign << ", card "
             << shift.question << "}";
}

// Picture cards in rows of pictures 100 and 80 high; records the moves the passes ask for.
class CardHidingTest : public ::testing::Test {
 protected:
  // Replaces the quiz, the records and the solved flags, so it has to run before solve, hide or
  // restore.
  void makeQuiz(int questionCount, QuizReward rewardMode) {
    quiz_ = std::make_unique<QuizModel>();
    quiz_->layout = QuizLayout::pictures;
    quiz_->questionCount = questionCount;
    quiz_->rewardMode = rewardMode;
    for (int j = 1; j <= questionCount; ++j) appendQuestion(*quiz_, "a", "", "");
    cards_ = std::make_unique<CardHiding>();
    cards_->rowHeights[0] = 100;
    cards_->rowHeights[1] = 80;
    cards_->contentHeight = 1000;
    // Questions count from 1: slot 0 stays unused and six questions take seven slots.
    solved_.assign(static_cast<size_t>(questionCount) + 1, false);
  }
  // Adds to the questions already solved; only makeQuiz clears them.
  void solve(std::initializer_list<int> questions) {
    for (int j : questions) solved_[static_cast<size_t>(j)] = true;
  }
  std::vector<Shift> hide() { return recorded(hideSolvedCards(*quiz_, solved_, *cards_)); }
  std::vector<Shift> restore() { return recorded(restoreHiddenCards(*quiz_, *cards_)); }
  static std::vector<Shift> recorded(const std::vector<CardShift>& shifts) {
    std::vector<Shift> out;
    for (const CardShift& shift : shifts) out.push_back({shift.kind, shift.amount, shift.sign, shift.question});
    return out;
  }

  std::unique_ptr<QuizModel> quiz_;
  std::unique_ptr<CardHiding> cards_;
  std::vector<bool> solved_;
};

using K = CardShiftKind;

// Card 3 is unsolved, so the first row keeps its place. Each move carries the height of its own
// row: 100 for cards 1 and 2, 80 for card 5.
TEST_F(CardHidingTest, SolvedCardsHideWithoutCollapsingAnIncompleteRow) {
  makeQuiz(6, QuizReward::none);
  solve({1, 2, 5});
  EXPECT_EQ(hide(), (std::vector<Shift>{{K::hide, 100, -1, 1}, {K::hide, 100, -1, 2}, {K::hide, 80, -1, 5}}));
  EXPECT_EQ(cards_->contentHeight, 1000);
  EXPECT_EQ(cards_->cardState[5], kCardHidden);
  EXPECT_EQ(cards_->cardState[3], kCardShown);
  EXPECT_TRUE(hide().empty());  // hidden cards stay hidden and are not hidden again
}

// The labels count for the collapse but not for the hide moves: cards hide by 100, those below
// rise by 165, and the content shrinks to 835.
TEST_F(CardHidingTest, AFullRowCollapsesAndTheCardsBelowMoveUp) {
  makeQuiz(6, QuizReward::text);
  solve({1, 2, 3});
  const int h = 100 + 65;  // the picture row and the reward labels
  EXPECT_EQ(hide(), (std::vector<Shift>{{K::hide, 100, -1, 1}, {K::hide, 100, -1, 2}, {K::hide, 100, -1, 3},
                                        {K::lift, h, -1, 4}, {K::lift, h, -1, 5}, {K::lift, h, -1, 6}}));
  EXPECT_EQ(cards_->contentHeight, 1000 - h);
  // The last card of the row carries the mark of the collapse.
  EXPECT_EQ(cards_->cardState[3], kCardCollapsedRow);
  EXPECT_TRUE(hide().empty());  // a collapsed row does not collapse again
}

TEST_F(CardHidingTest, CardsHiddenEarlierCountTowardsALaterCollapse) {
  makeQuiz(6, QuizReward::none);
  solve({1});
  hide();
  solve({2, 3});
  EXPECT_EQ(hide(), (std::vector<Shift>{{K::hide, 100, -1, 2}, {K::hide, 100, -1, 3}, {K::lift, 100, -1, 4},
                                        {K::lift, 100, -1, 5}, {K::lift, 100, -1, 6}}));
}

// Cards 4 and 5 are all the second row has; without a third card it is not full.
TEST_F(CardHidingTest, APartialLastRowNeverCollapses) {
  makeQuiz(5, QuizReward::none);
  solve({4, 5});
  EXPECT_EQ(hide(), (std::vector<Shift>{{K::hide, 80, -1, 4}, {K::hide, 80, -1, 5}}));
  EXPECT_EQ(cards_->contentHeight, 1000);
}

// The order matters: the first row returns, the cards below are lowered by its 165, and only then
// does the second row show. Nothing lies below that one, so no lower moves follow it.
TEST_F(CardHidingTest, RestoreUndoesEveryMoveAndTheContentHeight) {
  makeQuiz(6, QuizReward::textAndPicture);
  solve({1, 2, 3, 4, 5, 6});
  hide();
  EXPECT_EQ(cards_->contentHeight, 1000 - 165 - 145);
  const int h = 100 + 65;
  EXPECT_EQ(restore(), (std::vector<Shift>{{K::show, 100, 1, 1}, {K::show, 100, 1, 2},
                                           {K::showCollapsedRow, 100, 1, 3}, {K::lower, h, 1, 4},
                                           {K::lower, h, 1, 5}, {K::lower, h, 1, 6}, {K::show, 80, 1, 4},
                                           {K::show, 80, 1, 5}, {K::showCollapsedRow, 80, 1, 6}}));
  EXPECT_EQ(cards_->contentHeight, 1000);
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(cards_->cardState[j], kCardShown) << j;
  EXPECT_TRUE(restore().empty());
}

TEST_F(CardHidingTest, PassesStayWithinTheRecordsTables) {
  makeQuiz(kMaxQuestions, QuizReward::none);
  quiz_->questionCount = kMaxQuestions + 10;  // more than the tables hold: the rest is ignored
  solved_.assign(kMaxQuestions + 11, true);
  // Only the first two rows were given heights, hence the 0 here.
  EXPECT_EQ(hide().back(), (Shift{K::hide, 0, -1, kMaxQuestions}));
  EXPECT_EQ(cards_->cardState[kMaxQuestions], kCardCollapsedRow);
}

}  // namespace
}  // namespace zorvi
