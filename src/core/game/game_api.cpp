/*
 * Wraps one quiz and its running game behind plain C functions. Incoming UTF-8 is converted first,
 * the game takes the step, and the result is stored as text in the handle, whose buffer the caller
 * gets a pointer to. The quiz has to be read before the game is made, and one of the two start
 * functions has to run before typed text has any effect.
 */
#include "core/game/game_api.h"

#include <memory>
#include <string>

#include "core/answers/answers_file_check.h"
#include "core/content/content_format.h"
#include "core/content/quiz_model.h"
#include "core/game/game_json.h"
#include "core/game/quiz_game.h"
#include "core/text/typed_text.h"

struct ZorviGame {
  // Declared before the game, so it is destroyed after it.
  zorvi::QuizModel quiz;
  std::unique_ptr<zorvi::QuizGame> game;  // made once the quiz is loaded: it is sized by it
  std::string reply;                      // the last text handed out
  std::string answersFile;
};

namespace {

// Keeps the text in the handle because the caller gets only a bare pointer; the next reply
// overwrites it.
const char* reply(ZorviGame* game, std::string text) {
  game->reply = std::move(text);
  return game->reply.c_str();
}

}  // namespace

ZorviGame* zorvi_game_new(const uint8_t* quizContent, size_t quizContentSize, const uint8_t* codeList,
                          size_t codeListSize, const uint8_t* answerLists, size_t answerListsSize) {
  auto* game = new ZorviGame;
  zorvi::readQuizContent(quizContent, quizContentSize, game->quiz);
  zorvi::readCodeList(codeList, codeListSize, game->quiz);
  if (answerLists != nullptr) zorvi::readAnswerLists(answerLists, answerListsSize, game->quiz);
  // The constructor sizes its field and question tables from the quiz, so the content must already
  // be read here.
  game->game = std::make_unique<zorvi::QuizGame>(game->quiz);
  return game;
}

void zorvi_game_free(ZorviGame* game) { delete game; }

void zorvi_game_set_row_height(ZorviGame* game, int row, int height) { game->game->setRowHeight(row, height); }

void zorvi_game_set_content_height(ZorviGame* game, int height) { game->game->setContentHeight(height); }

// Only the first start of a game counts, by file or by progress. A later one returns the JSON of
// empty changes, with contentHeight 0.
const char* zorvi_game_start(ZorviGame* game, const uint8_t* answersFile, size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(answersFile);
  return reply(game, zorvi::changesJson(game->game->start(bytes, size)));
}

const char* zorvi_game_progress(ZorviGame* game) {
  return reply(game, zorvi::cp1252ToUtf8(game->game->progressText()));
}

const char* zorvi_game_start_progress(ZorviGame* game, const char* utf8) {
  const std::string progress = zorvi::cp1252FromUtf8(utf8 != nullptr ? utf8 : "");
  return reply(game, zorvi::changesJson(game->game->start(progress.data(), progress.size())));
}

// Reads only the quiz, so it leaves the running game as it is.
const char* zorvi_game_answers_file_refusal(ZorviGame* game, const uint8_t* answersFile, size_t size) {
  const char* refusal =
      zorvi::answersFileFaultText(zorvi::answersFileFault(game->quiz, reinterpret_cast<const char*>(answersFile), size));
  return reply(game, refusal != nullptr ? zorvi::cp1252ToUtf8(refusal) : std::string());
}

const char* zorvi_game_type(ZorviGame* game, int field, const char* utf8) {
  zorvi_game_edit(game, field, utf8);
  return zorvi_game_judge(game, field);
}

// Leaves the last reply alone. A field that has not been made yet ignores the text, and a long
// text is cut to kTextSize - 1 bytes.
void zorvi_game_edit(ZorviGame* game, int field, const char* utf8) {
  const std::string typed = zorvi::typedTextFromUtf8(utf8 != nullptr ? utf8 : "");
  game->game->typeText(field, typed.c_str());
}

const char* zorvi_game_judge(ZorviGame* game, int field) {
  return reply(game, zorvi::changesJson(game->game->judgeField(field)));
}

// The field itself takes the text and is judged first, then the others are tried.
const char* zorvi_game_try_in_unsolved(ZorviGame* game, int field, const char* utf8) {
  const std::string typed = zorvi::typedTextFromUtf8(utf8 != nullptr ? utf8 : "");
  return reply(game, zorvi::changesJson(game->game->tryTextInUnsolvedFields(field, typed.c_str())));
}

const char* zorvi_game_set_hide_solved(ZorviGame* game, int checked) {
  return reply(game, zorvi::changesJson(game->game->setHideSolved(checked != 0)));
}

const char* zorvi_game_state(ZorviGame* game) { return reply(game, zorvi::gameStateJson(*game->game)); }

// The game lends only its reply buffer; the size does not depend on its state.
const char* zorvi_game_fitted_picture(ZorviGame* game, int width, int height) {
  return reply(game, zorvi::fittedPictureJson(width, height));
}

// Held apart from the reply, so that later JSON replies do not overwrite these bytes.
const uint8_t* zorvi_game_answers_file(ZorviGame* game) {
  game->answersFile = game->game->answersFileText();
  return reinterpret_cast<const uint8_t*>(game->answersFile.data());
}

// Measures the copy made by the last zorvi_game_answers_file, so that call must come first; before
// it the size is 0.
size_t zorvi_game_answers_file_size(ZorviGame* game) { return game->answersFile.size(); }
