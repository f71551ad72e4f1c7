#include "player/answers/evaluation.h"

#include "player/answers/answers_io.h"
#include "player/control_ids.h"
#include "player/panel/game_view.h"

namespace zorvi {

void evaluateAnswer(Player& player, HWND panel, int fieldId) {
  const QuizState& quiz = player.quiz;
  char typed[kTextSize] = "";
  GetDlgItemTextA(panel, fieldId, typed, sizeof typed);
  showGameChanges(player, panel, quiz.game->setFieldText(fieldId - kAnswerFieldBase, typed));
  // On disk at once, so that a crash, a power cut or a killed program loses no judged answer.
  saveJudgedAnswer(quiz, GetDlgItem(panel, fieldId));
}

}  // namespace zorvi
