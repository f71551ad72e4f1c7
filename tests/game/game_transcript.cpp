// Plays the table of games, and every example quiz typed with the slips `zorvi try` lists,
// through the game's C API and writes two files: the games' inputs as JSON (content streams,
// answers file, typed texts in UTF-8), which differential.js plays again through the WebAssembly
// build, and the transcript of what the API answered, which that run must reproduce byte for
// byte. Usage: game_transcript INPUTS.json TRANSCRIPT.txt EXAMPLES_FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "authoring/description/answer_variants.h"
#include "authoring/packing/quiz_packing.h"
#include "core/answers/field_map.h"

#include "core/content/content_writer.h"
#include "core/game/game_api.h"
#include "core/game/game_json.h"
#include "core/text/typed_text.h"
#include "game_table.h"

namespace zorvi {
namespace {

constexpr int kRowHeightCount = kMaxCardRows;

// Keeps its own copy of the text in UTF-8, the form both the API calls and the JSON use, while the
// table's texts are in code page 1252.
struct TranscriptStep {
  GameAction action;
  int field;
  std::string utf8;
};

// Everything one run needs, as the bytes handed to the API and not as a model, so the same values
// can go into the JSON. It is filled by position, which makes the order of the members matter;
// answerLists comes last and stays empty unless writeStreams fills it. hasAnswersFile tells a
// missing file from an empty one, which the string alone cannot do.
struct TranscriptGame {
  std::string name;
  std::vector<uint8_t> content;
  std::vector<uint8_t> codes;
  int contentHeight;
  std::vector<int> rowHeights;
  bool hasAnswersFile;
  std::string answersFile;
  std::vector<TranscriptStep> steps;
  std::vector<uint8_t> answerLists;  // empty for a quiz of single answers
};

// The streams that the player and the page carry.
void writeStreams(const QuizModel& quiz, TranscriptGame& out) {
  writeQuizContent(quiz, out.content);
  writeCodeList(quiz, out.codes);
  if (hasOtherAnswers(quiz)) writeAnswerLists(quiz, out.answerLists);
}

// Takes over a case's inputs only. Its expected lines are left out, because the transcript records
// what the API really answers.
TranscriptGame fromTable(const GameCase& game) {
  auto quiz = makeGameQuiz(game.quiz);
  // A std::string may not be built from a null pointer, so a case without a file gets an empty
  // string and the flag set to false.
  TranscriptGame out{game.name, {}, {}, kTableContentHeight, {}, game.answersFile != nullptr,
                     game.answersFile != nullptr ? game.answersFile : "", {}};
  writeStreams(*quiz, out);
  for (int row = 0; row < kRowHeightCount; ++row) out.rowHeights.push_back(tableRowHeight(row));
  // Only the typed texts are converted; the answers file keeps its original bytes.
  for (const GameStep& step : game.steps) out.steps.push_back({step.action, step.field, cp1252ToUtf8(step.text)});
  return out;
}

// Typed in a browser: characters 1252 lacks, and more than a field holds.
TranscriptGame typedInUnicode() {
  // The expected lines are blank here because fromTable does not read them.
  const GameCase game{"TypedInUnicode",
                      {QuizLayout::list, QuizReward::none, 1, {{"Lodz", "", ""}, {"Tokyo", "", ""}, {"Oui", "", ""}}, {"1", "2", "3"}},
                      nullptr, "", {}, ""};
  // The steps are put in afterwards because fromTable converts texts from code page 1252, which
  // has no way to hold these characters. They are written as UTF-8 and must not be converted
  // again.
  TranscriptGame out = fromTable(game);
  // The literal is split before the d, which is a hex digit and would be taken into the escape in
  // front of it.
  out.steps = {{GameAction::type, 1, "\xC5\x81\xC3\xB3" "d\xC5\xBA"},
               {GameAction::type, 1, "\xC5\x81od\xC5\xBA"},
               {GameAction::type, 2, "\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80"},
               {GameAction::type, 3, std::string(60, 'o')},
               {GameAction::type, 3, "\xEF\xBC\xAF\xEF\xBD\x95\xEF\xBD\x89"}};
  return out;
}

// An example quiz, each field typed with its answer's near misses in turn, then its answer.
TranscriptGame fromExample(const std::filesystem::path& description) {
  Diagnostics diagnostics;
  const QuizDescription read = loadQuizDescription(description.string(), diagnostics);
  const auto quiz = std::make_unique<QuizModel>();
  fillQuizModel(read, *quiz);
  // Heights are all zero: these games only type and never hide cards, so no move depends on them.
  // The full number of rows is still given, as for the table's games.
  TranscriptGame out{description.stem().string(), {}, {}, 0, std::vector<int>(kRowHeightCount, 0), false, "", {}};
  writeStreams(*quiz, out);
  // Fields count from 1, so the last one is included.
  for (int f = 1; f <= existingFieldCount(*quiz); ++f) {
    const std::string answer = acceptedAnswer(*quiz, f);
    std::vector<AnswerVariant> slips = nearMisses(answer);
    // The answer goes last, so each field is left holding it and the slips of later fields are
    // judged with the earlier ones already answered.
    slips.push_back({"the answer", answer});
    for (const AnswerVariant& slip : slips) out.steps.push_back({GameAction::type, f, cp1252ToUtf8(slip.text)});
  }
  return out;
}

template <typename Number>
std::string jsonNumbers(const std::vector<Number>& numbers) {
  std::string out = "[";
  // to_string widens a byte to int, so bytes come out as numbers and not as characters: 0 and 255
  // give [0,255]. An empty vector gives [].
  for (size_t k = 0; k < numbers.size(); ++k) out += (k > 0 ? "," : "") + std::to_string(numbers[k]);
  return out + "]";
}

// Goes through uint8_t because char may be signed: the byte E9 has to be written as 233, not as
// -23.
std::string jsonBytes(const std::string& bytes) {
  return jsonNumbers(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// These words go into the JSON for differential.js to act on, so a new action needs a name here
// and the same name there. Some are shorter than the enumerators.
const char* actionName(GameAction action) {
  switch (action) {
    case GameAction::type: return "type";
    case GameAction::edit: return "edit";
    case GameAction::judge: return "judge";
    case GameAction::hideSolved: return "hide";
    case GameAction::showSolved: return "show";
    case GameAction::tryInUnsolved: return "try";
  }
  return "";
}

// Natural sizes of card pictures, each fitted to the card's box by every game: small and large,
// both ways up, a line one pixel thin each way, and no picture at all.
constexpr int kPictureSizes[][2] = {{64, 48}, {260, 260}, {4032, 3024}, {3024, 4032}, {259, 7},
                                    {1, 5000}, {5000, 1}, {0, 10}};

// Answers come in the order of kPictureSizes, the order inputsJson writes too, so the nth answer
// belongs to the nth size.
std::string fittedPictures(ZorviGame* game) {
  std::string out = "[";
  for (const auto& size : kPictureSizes) {
    out += (out.size() > 1 ? "," : "") + std::string(zorvi_game_fitted_picture(game, size[0], size[1]));
  }
  return out + "]";
}

std::string inputsJson(const std::vector<TranscriptGame>& games) {
  std::string out = "{\"pictureSizes\":[";
  for (const auto& size : kPictureSizes) {
    // The text ends in '[' only before the first size, since each pair closes with ']': the first
    // adds [64,48], the next ,[260,260].
    out += (out.back() == '[' ? "[" : ",[") + std::to_string(size[0]) + "," + std::to_string(size[1]) + "]";
  }
  out += "],\"games\":[\n";
  for (size_t g = 0; g < games.size(); ++g) {
    const TranscriptGame& game = games[g];
    out += g > 0 ? ",\n" : "";
    // Name and texts are written as JSON strings. The streams and the answers file are written as
    // lists of numbers, because their bytes need not be valid UTF-8.
    out += "{\"name\":" + jsonString(game.name) + ",\"content\":" + jsonNumbers(game.content) +
           ",\"codes\":" + jsonNumbers(game.codes) + ",\"answerLists\":" + jsonNumbers(game.answerLists) +
           ",\"contentHeight\":" + std::to_string(game.contentHeight) +
           ",\"rowHeights\":" + jsonNumbers(game.rowHeights) +
           ",\"answersFile\":" + (game.hasAnswersFile ? jsonBytes(game.answersFile) : "null") + ",\"steps\":[";
    for (size_t k = 0; k < game.steps.size(); ++k) {
      const TranscriptStep& step = game.steps[k];
      out += (k > 0 ? "," : "") + std::string("{\"action\":\"") + actionName(step.action) +
             "\",\"field\":" + std::to_string(step.field) + ",\"text\":" + jsonString(step.utf8) + "}";
    }
    out += "]}";
  }
  return out + "\n]}\n";
}

// Keeps the file's line ends from breaking up the transcript: "A\r\n" becomes 410d0a.
std::string hex(const uint8_t* bytes, size_t size) {
  std::string out;
  // Two digits and the closing zero that snprintf writes.
  char digits[3];
  for (size_t k = 0; k < size; ++k) {
    std::snprintf(digits, sizeof digits, "%02x", bytes[k]);
    out += digits;
  }
  return out;
}

// What the API answered to one step; typing without judging answers nothing.
std::string playStep(ZorviGame* game, const TranscriptStep& step) {
  // Each answer is copied into the returned string before the next call to the game. An edit still
  // leaves a "step" line in the transcript, with nothing after it.
  switch (step.action) {
    case GameAction::type: return zorvi_game_type(game, step.field, step.utf8.c_str());
    case GameAction::edit: zorvi_game_edit(game, step.field, step.utf8.c_str()); return "";
    case GameAction::judge: return zorvi_game_judge(game, step.field);
    case GameAction::hideSolved: return zorvi_game_set_hide_solved(game, 1);
    case GameAction::showSolved: return zorvi_game_set_hide_solved(game, 0);
    case GameAction::tryInUnsolved: return zorvi_game_try_in_unsolved(game, step.field, step.utf8.c_str());
  }
  return "";
}

// The same calls, in the same order, as differential.js makes.
std::string transcript(const TranscriptGame& game) {
  ZorviGame* played = zorvi_game_new(game.content.data(), game.content.size(), game.codes.data(), game.codes.size(),
                                     game.answerLists.data(), game.answerLists.size());
  // Heights are set before the first state is read and before the start.
  for (int row = 0; row < static_cast<int>(game.rowHeights.size()); ++row) {
    zorvi_game_set_row_height(played, row, game.rowHeights[row]);
  }
  zorvi_game_set_content_height(played, game.contentHeight);
  std::string out = "game " + game.name + "\n";
  out += std::string("state ") + zorvi_game_state(played) + "\n";
  out += "fitted " + fittedPictures(played) + "\n";
  const auto* file = reinterpret_cast<const uint8_t*>(game.answersFile.data());
  out += std::string("start ") +
         zorvi_game_start(played, game.hasAnswersFile ? file : nullptr, game.answersFile.size()) + "\n";
  for (const TranscriptStep& step : game.steps) {
    out += std::string("step ") + playStep(played, step) + "\n";
  }
  // The bytes are turned into text before the game is freed.
  const uint8_t* answers = zorvi_game_answers_file(played);
  out += "answers " + hex(answers, zorvi_game_answers_file_size(played)) + "\n";
  out += std::string("state ") + zorvi_game_state(played) + "\n";
  zorvi_game_free(played);
  return out;
}

bool writeFile(const char* path, const std::string& text) {
  // Binary mode stops Windows from writing LF as CR LF, which would spoil the comparison byte for
  // byte. If the file cannot be opened, the stream stays failed and the result is false.
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace
}  // namespace zorvi

int main(int argc, char** argv) {
  // The program's name and three paths. Wrong usage returns 2, a failed write 1.
  if (argc != 4) {
    std::fprintf(stderr, "usage: game_transcript INPUTS.json TRANSCRIPT.txt EXAMPLES_FOLDER\n");
    return 2;
  }
  std::vector<zorvi::TranscriptGame> games;
  for (const zorvi::GameCase& game : zorvi::gameTable()) games.push_back(zorvi::fromTable(game));
  games.push_back(zorvi::typedInUnicode());
  std::vector<std::filesystem::path> examples;
  // Searches subfolders as well, and throws if the folder cannot be opened, before either file is
  // written.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[3])) {
    if (entry.path().extension() == ".toml") examples.push_back(entry.path());
  }
  // Folders are listed in no fixed order; sorting gives the same games in the same order on each
  // run.
  std::sort(examples.begin(), examples.end());
  for (const std::filesystem::path& example : examples) games.push_back(zorvi::fromExample(example));
  std::string played;
  for (const zorvi::TranscriptGame& game : games) played += zorvi::transcript(game);
  // If the inputs cannot be written, the transcript is not attempted.
  if (!zorvi::writeFile(argv[1], zorvi::inputsJson(games)) || !zorvi::writeFile(argv[2], played)) {
    std::fprintf(stderr, "game_transcript: cannot write the files\n");
    return 1;
  }
  return 0;
}
