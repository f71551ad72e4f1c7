/*
 * Both passes walk the questions in order, keep track of the current row of three, and update the
 * CardHiding as they list the moves. Hiding can be repeated: the stored states make a later pass
 * add only newly solved cards and newly full rows. Restoring reads the same states to list the
 * opposite moves, so the row heights and reward mode must not change in between.
 */
#include "core/panel/card_hiding.h"

#include "core/panel/card_geometry.h"

namespace zorvi {

namespace {

// A question outside the vector counts as unsolved.
bool isSolved(const std::vector<bool>& solved, int j) {
  return j >= 0 && j < static_cast<int>(solved.size()) && solved[j];
}

bool endsRow(int j) { return j % kCardsPerRow == 0; }

int rowHeight(const CardHiding& cards, int row) { return row < kMaxCardRows ? cards.rowHeights[row] : 0; }

void shiftLaterCards(const QuizModel& quiz, int j, CardShiftKind kind, int amount, int sign,
                     std::vector<CardShift>& shifts) {
  // Cards already hidden move too, so that each lift is matched by one lower on restoring.
  const int count = panelQuestionCount(quiz);
  for (int i = j + 1; i <= count; ++i) shifts.push_back(CardShift{kind, amount, sign, i});
}

}  // namespace

std::vector<CardShift> hideSolvedCards(const QuizModel& quiz, const std::vector<bool>& solved, CardHiding& cards) {
  std::vector<CardShift> shifts;
  const int count = panelQuestionCount(quiz);
  int row = 0;
  int hiddenInRow = 0;
  for (int j = 1; j <= count; ++j) {
    const int32_t state = cards.cardState[j];
    // Cards hidden by an earlier pass still count towards filling their row.
    if (state == kCardHidden) ++hiddenInRow;
    if (state == kCardShown && isSolved(solved, j)) {
      shifts.push_back(CardShift{CardShiftKind::hide, rowHeight(cards, row), -1, j});
      ++hiddenInRow;
      cards.cardState[j] = kCardHidden;
    }
    // A last row of fewer than three cards never gets past here, so it never collapses.
    if (!endsRow(j)) continue;
    // A row that collapsed before carries state 2 on its third card and is not counted again.
    if (hiddenInRow == kCardsPerRow) {
      const int h = collapsedRowHeight(rowHeight(cards, row), quiz.rewardMode);
      shiftLaterCards(quiz, j, CardShiftKind::lift, h, -1, shifts);
      cards.contentHeight -= h;
      cards.cardState[j] = kCardCollapsedRow;
    }
    ++row;
    hiddenInRow = 0;
  }
  return shifts;
}

std::vector<CardShift> restoreHiddenCards(const QuizModel& quiz, CardHiding& cards) {
  std::vector<CardShift> shifts;
  const int count = panelQuestionCount(quiz);
  int row = 0;
  for (int j = 1; j <= count; ++j) {
    if (cards.cardState[j] == kCardHidden) {
      shifts.push_back(CardShift{CardShiftKind::show, rowHeight(cards, row), +1, j});
    } else if (cards.cardState[j] == kCardCollapsedRow) {
      // This one state stands for both the card's own hiding and its row's collapse, so both are
      // undone here.
      shifts.push_back(CardShift{CardShiftKind::showCollapsedRow, rowHeight(cards, row), +1, j});
      const int h = collapsedRowHeight(rowHeight(cards, row), quiz.rewardMode);
      cards.contentHeight += h;
      shiftLaterCards(quiz, j, CardShiftKind::lower, h, +1, shifts);
    }
    cards.cardState[j] = kCardShown;
    if (endsRow(j)) ++row;
  }
  return shifts;
}

}  // namespace zorvi
