/*
 * Carries one step's changes from the game to the controls, each found by a base identifier plus
 * its question or field number. Score and code go to the header panel and are touched only after a
 * recount. Card moves come last, once the labels and the content height are up to date.
 */
#include "player/panel/game_view.h"

#include "player/control_ids.h"
#include "player/panel/card_pictures.h"
#include "player/panel/hide_solved.h"

namespace zorvi {

namespace {

void showRewardLabel(HWND panel, const RewardLabelShown& label) {
  HWND control = GetDlgItem(panel, kRewardLabelBase + label.question);
  if (control != nullptr) ShowWindow(control, label.shown ? SW_SHOWNORMAL : SW_HIDE);
}

}  // namespace

void showGameChanges(Player& player, HWND panel, const GameChanges& changes) {
  const QuizState& quiz = player.quiz;
  // Marked as typed, so that the answers file takes them.
  for (const FieldTextSet& set : changes.fieldTexts) {
    SetDlgItemTextA(panel, kAnswerFieldBase + set.field, set.text.c_str());
    // Setting the text clears an edit control's modified flag, so the mark must come after it.
    SendDlgItemMessageA(panel, kAnswerFieldBase + set.field, EM_SETMODIFY, TRUE, 0);
  }
  for (const VerdictShown& shown : changes.verdicts) {
    SetDlgItemTextA(panel, kVerdictLabelBase + shown.field, verdictText(shown.verdict));
  }
  for (const RewardLabelShown& label : changes.rewardLabels) showRewardLabel(panel, label);
  for (int j : changes.rewardPictures) showRewardPicture(GetDlgItem(panel, kPictureBoxBase + j), j);
  if (changes.recounted) {
    SetDlgItemTextA(quiz.headerPanel, kScoreLabel, changes.score.c_str());
    SetDlgItemTextA(quiz.headerPanel, kCodeDisplay, changes.code.c_str());
  }
  // Stored before showCardShifts runs, because that hands this panel state to refitScrollBars.
  player.panel.contentHeight = changes.contentHeight;
  // The hide-solved option is applied again with every recount, and the bars follow.
  if (changes.recounted || !changes.cardShifts.empty()) showCardShifts(player, changes.cardShifts);
}

}  // namespace zorvi
