#include "player/panel/hide_solved.h"

#include "player/answers/evaluation.h"
#include "core/answers/field_map.h"
#include "core/panel/card_hiding.h"
#include "core/panel/control_ids.h"
#include "player/panel/scrolling.h"

namespace zorvi {

namespace {

bool hideSolvedChecked(const QuizState& quiz) {
  return SendDlgItemMessageA(quiz.headerPanel, kHideSolvedBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Moves a control down by `delta` pixels (up when negative), keeping its size and Z order.
void moveControl(HWND control, int delta) {
  if (control == nullptr) return;
  RECT place;
  GetWindowRect(control, &place);
  POINT topLeft{place.left, place.top + delta};
  HWND parent = GetParent(control);
  if (parent != nullptr && parent != GetDesktopWindow()) ScreenToClient(parent, &topLeft);
  SetWindowPos(control, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void showControl(HWND control, int showCommand) {
  if (control != nullptr) ShowWindow(control, showCommand);
}

int showCommandOf(CardShiftKind kind) {
  switch (kind) {
    case CardShiftKind::hide: return SW_HIDE;
    case CardShiftKind::lift: return 0;
    default: return SW_SHOWNORMAL;
  }
}

struct ShiftTarget {
  QuizState& quiz;
  HWND panel;
  bool shifted;
};

void shiftOnPanel(void* context, const CardShift& shift) {
  auto* target = static_cast<ShiftTarget*>(context);
  target->shifted = true;
  shiftCard(target->quiz, static_cast<int>(shift.kind), showCommandOf(shift.kind), target->panel, shift.amount,
            shift.sign, shift.question);
}

}  // namespace

void shiftCard(const QuizState& quiz, int kind, int showCommand, HWND panel, int amount, int sign, int j) {
  const int delta = amount * sign;
  HWND picture = GetDlgItem(panel, kPictureBoxBase + j);
  HWND codeLabel = GetDlgItem(panel, kCodeLabelBase + j);
  const auto shiftKind = static_cast<CardShiftKind>(kind);
  if (shiftKind == CardShiftKind::lift || shiftKind == CardShiftKind::lower) {
    moveControl(picture, delta);
    moveControl(codeLabel, delta);
  } else if (showCommand == SW_HIDE) {
    showControl(picture, SW_HIDE);
    showControl(codeLabel, SW_HIDE);
  } else {
    showControl(picture, showCommand);
    // The reward label comes back only if the reward still stands (an answer may have turned
    // wrong while the card was hidden, or the reward may not have been earned yet at all).
    showControl(codeLabel, codeLabelEarned(quiz, panel, j) ? showCommand : SW_HIDE);
  }
  const QuestionFields fields = questionFields(quiz, j);
  const int first = fields.count > 0 ? fields.first : j;
  moveControl(GetDlgItem(panel, kAnswerFieldBase + first), delta);
  moveControl(GetDlgItem(panel, kVerdictLabelBase + first), delta);
  moveControl(GetDlgItem(panel, kNumberLabelBase + j), delta);
  if (fields.count == 2) {
    moveControl(GetDlgItem(panel, kAnswerFieldBase + first + 1), delta);
    moveControl(GetDlgItem(panel, kVerdictLabelBase + first + 1), delta);
  }
}

void applyHideSolved(QuizState& quiz) {
  ShiftTarget target{quiz, quiz.questionPanel, false};
  if (hideSolvedChecked(quiz)) {
    hideSolvedCards(quiz, shiftOnPanel, &target);
  } else {
    restoreHiddenCards(quiz, shiftOnPanel, &target);
  }
  if (quiz.questionPanel == nullptr) return;
  refitScrollBars(quiz, quiz.questionPanel);
  // The moves copy each control's old pixels, and the panel, which paints under its children,
  // then paints over some of them where a hidden card left its place: draw it all again.
  if (target.shifted) {
    RedrawWindow(quiz.questionPanel, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

}  // namespace zorvi
