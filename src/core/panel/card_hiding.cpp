/*
 * Walks the questions in order, hiding solved cards or bringing hidden ones back, with a row index
 * that advances after every third card. cardState records what was done to each card, which tells
 * the restoring pass what to undo. Both passes change contentHeight by the same collapsed height,
 * so rowHeights and rewardMode must not change between them.
 */
#include "core/panel/card_hiding.h"

#include "core/panel/card_geometry.h"

namespace zorvi {

namespace {

bool isSolved(const QuizModel& quiz, int j) {
  const Question* question = questionAt(quiz, j);
  return question != nullptr && question->solved != 0;
}

bool endsRow(int j) { return j % kCardsPerRow == 0; }

int rowHeight(const QuizModel& quiz, int row) { return row < kMaxCardRows ? quiz.rowHeights[row] : 0; }

void shiftLaterCards(const QuizModel& quiz, int j, CardShiftKind kind, int amount, int sign,
                     CardShifter shifter, void* context) {
  const int count = panelQuestionCount(quiz);
  // Hidden cards are moved too, so that a later show finds them in step with their row.
  for (int i = j + 1; i <= count; ++i) shifter(context, CardShift{kind, amount, sign, i});
}

}  // namespace

void hideSolvedCards(QuizModel& quiz, CardShifter shifter, void* context) {
  const int count = panelQuestionCount(quiz);
  int row = 0;
  int hiddenInRow = 0;
  for (int j = 1; j <= count; ++j) {
    const int32_t state = quiz.cardState[j];
    // Cards hidden by an earlier pass count as well, so a row solved bit by bit still collapses
    // once its last card goes.
    if (state == kCardHidden) ++hiddenInRow;
    if (state == kCardShown && isSolved(quiz, j)) {
      shifter(context, CardShift{CardShiftKind::hide, rowHeight(quiz, row), -1, j});
      ++hiddenInRow;
      quiz.cardState[j] = kCardHidden;
    }
    // A short last row never gets past this: with 5 questions, cards 4 and 5 may hide but their
    // row keeps its height.
    if (!endsRow(j)) continue;
    // A row that collapsed before carries state 2 on its third card and is not counted again.
    if (hiddenInRow == kCardsPerRow) {
      const int h = collapsedRowHeight(rowHeight(quiz, row), quiz.rewardMode);
      shiftLaterCards(quiz, j, CardShiftKind::lift, h, -1, shifter, context);
      quiz.contentHeight -= h;
      quiz.cardState[j] = kCardCollapsedRow;
    }
    ++row;
    hiddenInRow = 0;
  }
}

void restoreHiddenCards(QuizModel& quiz, CardShifter shifter, void* context) {
  const int count = panelQuestionCount(quiz);
  int row = 0;
  for (int j = 1; j <= count; ++j) {
    if (quiz.cardState[j] == kCardHidden) {
      shifter(context, CardShift{CardShiftKind::show, rowHeight(quiz, row), +1, j});
    } else if (quiz.cardState[j] == kCardCollapsedRow) {
      shifter(context, CardShift{CardShiftKind::showCollapsedRow, rowHeight(quiz, row), +1, j});
      const int h = collapsedRowHeight(rowHeight(quiz, row), quiz.rewardMode);
      quiz.contentHeight += h;
      shiftLaterCards(quiz, j, CardShiftKind::lower, h, +1, shifter, context);
    }
    // Cleared only after the branches above have read it; a second restore then moves nothing.
    quiz.cardState[j] = kCardShown;
    if (endsRow(j)) ++row;
  }
}

}  // namespace zorvi
