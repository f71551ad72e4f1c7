// A table of games: a quiz, the answers file it starts from, what the player then does, and
// what each step must change. Played by the native tests, and by the WebAssembly build of the
// game to show that both judge alike.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content/quiz_model.h"
#include "core/game/game_changes.h"
#include "core/game/quiz_game.h"
#include "core/quiz_facts.h"

namespace zorvi {

struct QuestionSetup {
  const char* answer1;
  const char* answer2;
  const char* rewardText;
  std::vector<std::string> otherAnswers1 = {};  // accepted besides answer1
  std::vector<std::string> otherAnswers2 = {};
};

struct QuizSetup {
  QuizLayout layout;
  QuizReward reward;  // possibly a stored value no mode has
  int answersPerQuestion;
  std::vector<QuestionSetup> questions;
  std::vector<const char*> codes;
};

enum class GameAction {
  type,        // setFieldText(field, text)
  edit,        // typeText(field, text): typed, not yet judged; changes nothing shown
  judge,       // judgeField(field)
  hideSolved,  // "Cacher" checked
  showSolved,  // "Cacher" unchecked
  tryInUnsolved,  // tryTextInUnsolvedFields(field, text): F1
};

struct GameStep {
  GameAction action;
  int field;
  const char* text;
  const char* changes;  // describeChanges of what the step changed
};

struct GameCase {
  const char* name;
  QuizSetup quiz;
  const char* answersFile;  // nullptr: there is none
  const char* started;      // describeChanges of start()
  std::vector<GameStep> steps;
  const char* answersText;  // the answers file written at the end
};

std::unique_ptr<QuizModel> makeGameQuiz(const QuizSetup& setup);

// The layout every game of the table is played in: card rows 100, 110, 120, ... pixels high, and
// the content 1000 high before any collapse.
int tableRowHeight(int row);
constexpr int kTableContentHeight = 1000;
void layOutTableRows(QuizGame& game);

// One line: the texts set, the verdicts, solved questions, reward pictures and labels, card moves, content
// height and score, in that order; empty when nothing changed.
std::string describeChanges(const GameChanges& changes);

const std::vector<GameCase>& gameTable();

}  // namespace zorvi
