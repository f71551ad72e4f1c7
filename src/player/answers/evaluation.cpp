#include "player/answers/evaluation.h"

#include "core/panel/control_ids.h"
#include "player/panel/game_view.h"

namespace zorvi {

void evaluateAnswer(const QuizState& quiz, HWND panel, int fieldId) {
  char typed[kTextSize] = "";
  GetDlgItemTextA(panel, fieldId, typed, sizeof typed);
  showGameChanges(quiz, panel, quiz.game->setFieldText(fieldId - kAnswerFieldBase, typed));
}

}  // namespace zorvi
