#include "player/panel/hide_solved.h"

#include "core/answers/field_map.h"
#include "player/control_ids.h"
#include "player/panel/scrolling.h"

namespace zorvi {

namespace {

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

}  // namespace

void shiftCard(const QuizState& quiz, HWND panel, const CardShift& shift, bool rewardLabelShown) {
  const int j = shift.question;
  const int delta = shift.amount * shift.sign;
  HWND picture = GetDlgItem(panel, kPictureBoxBase + j);
  HWND rewardLabel = GetDlgItem(panel, kRewardLabelBase + j);
  if (shift.kind == CardShiftKind::lift || shift.kind == CardShiftKind::lower) {
    moveControl(picture, delta);
    moveControl(rewardLabel, delta);
  } else if (shift.kind == CardShiftKind::hide) {
    showControl(picture, SW_HIDE);
    showControl(rewardLabel, SW_HIDE);
  } else {
    showControl(picture, SW_SHOWNORMAL);
    showControl(rewardLabel, rewardLabelShown ? SW_SHOWNORMAL : SW_HIDE);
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

void showCardShifts(const Player& player, const std::vector<CardShift>& shifts) {
  const QuizState& quiz = player.quiz;
  HWND panel = quiz.questionPanel;
  if (panel == nullptr) return;
  for (const CardShift& shift : shifts) shiftCard(quiz, panel, shift, quiz.game->rewardLabelShown(shift.question));
  refitScrollBars(player.panel, panel);
  // The moves copy each control's old pixels, and the panel, which paints under its children,
  // then paints over some of them where a hidden card left its place: draw it all again.
  if (!shifts.empty()) RedrawWindow(panel, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace zorvi
