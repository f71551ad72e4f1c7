#include "player/answers/evaluation.h"

#include "player/answers/answers_io.h"
#include "player/control_ids.h"
#include "player/panel/game_view.h"

namespace zorvi {

void evaluateAnswer(const QuizState& quiz, HWND panel, int fieldId) {
  char typed[kTextSize] = "";
  GetDlgItemTextA(panel, fieldId, typed, sizeof typed);
  showGameChanges(quiz, panel, quiz.game->setFieldText(fieldId - kAnswerFieldBase, typed));
  // On disk at once, so that a crash, a power cut or a killed program loses no judged answer.
  saveJudgedAnswer(quiz, GetDlgItem(panel, fieldId));
}

}  // namespace zorvi
