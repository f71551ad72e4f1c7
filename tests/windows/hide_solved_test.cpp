// "Cacher" on the picture cards: solved cards hide, a fully hidden row collapses, and unchecking
// brings everything back where construction put it.
#include <map>
#include <string>
#include <vector>

#include "player/control_ids.h"
#include "panel_test_support.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

// Rows of test pictures 260 and 200 high; reward labels add 65 to a collapsing row.
class HideSolvedTest : public PlayerTest {
 protected:
  // Six cards make two rows of three: cards 1 to 3 with pictures 260 high, cards 4 to 6 with
  // pictures 200 high.
  void openCards(QuizReward rewardMode) {
    open([rewardMode](QuizState& quiz) {
      quiz.layout = QuizLayout::pictures;
      quiz.rewardMode = rewardMode;
      quiz.questionCount = 6;
      for (const char* capital : {"Paris", "Rome", "Berlin", "Madrid", "Lisbonne", "Vienne"}) {
        addQuestion(quiz, capital, "");
      }
    });
  }
  HWND panel() const { return questionPanel(); }
  HWND item(int id) const { return GetDlgItem(panel(), id); }
  void setHideSolved(bool hide) const {
    HWND box = GetDlgItem(headerPanel(), kHideSolvedBox);
    SendMessageA(box, BM_SETCHECK, hide ? BST_CHECKED : BST_UNCHECKED, 0);
    // BM_SETCHECK changes the box without telling its parent, so the command a click would send
    // has to follow, and only after the new state is set.
    SendMessageA(headerPanel(), WM_COMMAND, kHideSolvedBox, reinterpret_cast<LPARAM>(box));
  }
  // The places of every control of every card.
  std::map<int, Box> places() const {
    std::map<int, Box> found;
    for (int j = 1; j <= 6; ++j) {
      for (int base : {kPictureBoxBase, kRewardLabelBase, kAnswerFieldBase, kVerdictLabelBase, kNumberLabelBase}) {
        found[base + j] = boxOf(item(base + j));
      }
    }
    return found;
  }
  void expectMoved(const std::map<int, Box>& before, int j, const std::vector<int>& parts, int dy) const {
    for (int base : parts) {
      // The whole box is compared, so a part that shifts sideways or changes size fails too.
      Box expected = before.at(base + j);
      expected.y += dy;
      EXPECT_EQ(boxOf(item(base + j)), expected) << "control " << base + j;
    }
  }
  bool shown(int id) const { return IsWindowVisible(item(id)) != 0; }
};

// The parts of a solved card that stay in use: they rise into the place of the hidden picture,
// while an unsolved card moves only as a whole.
const std::vector<int> kFieldParts = {kAnswerFieldBase, kVerdictLabelBase, kNumberLabelBase};
const std::vector<int> kWholeCard = {kPictureBoxBase, kRewardLabelBase, kAnswerFieldBase,
                                                   kVerdictLabelBase, kNumberLabelBase};

TEST_F(HideSolvedTest, SolvedCardsHideAndAFullRowCollapsesUntilUnchecked) {
  openCards(QuizReward::text);
  const std::map<int, Box> before = places();
  const int constructedHeight = player().panel.contentHeight;
  // Each row takes its picture height plus 10 and 140, so 5 + 410 + 350 = 765.
  ASSERT_EQ(constructedHeight, 5 + 260 + 10 + 140 + 200 + 10 + 140);
  answer(panel(), 1, "Paris");
  answer(panel(), 2, "Rome");
  setHideSolved(true);
  for (int j : {1, 2}) {
    EXPECT_FALSE(shown(kPictureBoxBase + j)) << j;
    EXPECT_FALSE(shown(kRewardLabelBase + j)) << j;
    // The parts rise by the picture's height, but the row keeps its own height as long as card 3
    // is unsolved.
    expectMoved(before, j, kFieldParts, -260);
  }
  EXPECT_TRUE(shown(kPictureBoxBase + 3));
  expectMoved(before, 3, kWholeCard, 0);
  expectMoved(before, 4, kWholeCard, 0);
  EXPECT_EQ(player().panel.contentHeight, constructedHeight);

  // Solving the last card of the row while the box is checked hides it and collapses the row.
  answer(panel(), 3, "Berlin");
  expectMoved(before, 3, kFieldParts, -260);
  // The next row moves up by the picture height and the label height, 260 + 65 = 325, which leaves
  // a content height of 765 - 325 = 440.
  for (int j : {4, 5, 6}) expectMoved(before, j, kWholeCard, -(260 + 65));
  EXPECT_EQ(player().panel.contentHeight, constructedHeight - 325);
  EXPECT_EQ(quiz().game->cardState(3), 2);
  // The size and the mask must be set before the call, as they tell Windows which fields to fill
  // in.
  SCROLLINFO bar{sizeof bar, SIF_RANGE};
  GetScrollInfo(panel(), SB_VERT, &bar);
  // The scroll range ends 2 below the content height, here at 438.
  EXPECT_EQ(bar.nMax, constructedHeight - 325 - 2);

  setHideSolved(false);
  // Compares all thirty controls with their first places, so any rounding or leftover shift would
  // show.
  EXPECT_EQ(places(), before);
  for (int j : {1, 2, 3}) {
    EXPECT_TRUE(shown(kPictureBoxBase + j)) << j;
    EXPECT_TRUE(shown(kRewardLabelBase + j)) << j;
  }
  EXPECT_EQ(player().panel.contentHeight, constructedHeight);
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(quiz().game->cardState(j), 0) << j;
}

TEST_F(HideSolvedTest, RestoringShowsOnlyRewardsThatStillStand) {
  openCards(QuizReward::text);
  answer(panel(), 1, "Paris");
  answer(panel(), 2, "Rome");
  setHideSolved(true);
  answer(panel(), 1, "Lyon");  // the lifted field stays usable
  // Wrong and then right again, both while the card is hidden: the label must neither appear now
  // nor be forgotten when the card returns.
  answer(panel(), 2, "Milan");
  answer(panel(), 2, "Rome");  // right again while hidden: its label waits for the card
  EXPECT_FALSE(shown(kRewardLabelBase + 2));
  setHideSolved(false);
  EXPECT_TRUE(shown(kPictureBoxBase + 1));
  EXPECT_FALSE(shown(kRewardLabelBase + 1));
  EXPECT_TRUE(shown(kRewardLabelBase + 2));
}

// One card of six is solved, which hides it but earns no label in this mode; bringing the card
// back must not show the label along with the picture.
TEST_F(HideSolvedTest, RestoringRevealsNoAllAtOnceRewardEarly) {
  openCards(QuizReward::allSolved);
  answer(panel(), 1, "Paris");
  setHideSolved(true);
  setHideSolved(false);
  EXPECT_TRUE(shown(kPictureBoxBase + 1));
  EXPECT_FALSE(shown(kRewardLabelBase + 1));
}

}  // namespace
}  // namespace zorvi::testing
