// The author's quiz description (quiz.toml), read into one record whose every value remembers
// where it stands in the file, so that any later check can name FILE:LINE:COLUMN.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/description/diagnostics.h"
#include "core/content/quiz_model.h"
#include "core/quiz_facts.h"

namespace zorvi {

// A value and the place it was written; a position of line 0 means the key was not given.
template <typename T>
struct Located {
  T value{};
  SourcePosition position;

  bool given() const { return position.line > 0; }
};

// Texts hold code page 1252 bytes.
using LocatedText = Located<std::string>;

// A file named in the description: as the author wrote it (UTF-8), and resolved against the
// description's folder.
struct FilePath {
  std::string written;
  std::string resolved;
};
using LocatedPath = Located<FilePath>;

struct Colour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

struct QuestionDescription {
  SourcePosition position;  // its [[question]] header
  LocatedText answer;       // the first accepted answer: the one shown and unpacked first
  LocatedText answer2;      // "-": a question with one answer in a two-answer quiz
  // Given as a list, `answer = ["le Portugal", "Portugal"]`: the accepted answers after the first.
  std::vector<LocatedText> otherAnswers;
  std::vector<LocatedText> otherAnswers2;
  LocatedText prompt;
  LocatedText reward;
  LocatedPath picture;
  LocatedPath rewardPicture;
  LocatedPath media;
};

struct QuizDescription {
  LocatedText title;
  LocatedText author;
  LocatedText explanation;
  Located<QuizLayout> layout{QuizLayout::list};
  Located<int32_t> answersPerQuestion{1};
  LocatedText answerCaption1;
  LocatedText answerCaption2;
  Located<QuizReward> rewardMode{QuizReward::none};
  Located<Colour> background{{90, 95, 150}};
  std::vector<LocatedText> codes;
  LocatedText link;    // not given: the player's own
  LocatedText footer;  // not given: the player's own
  Located<bool> scramble{true};
  Located<int32_t> mastery{0};  // per cent of the questions right to pass on a learning platform; 0: not given
  std::vector<QuestionDescription> questions;
};

// The words of the description for layouts 0 to 3 and reward modes 0 to 5.
constexpr const char* kLayoutNames[] = {"list", "pictures", "audio", "video"};
constexpr const char* kRewardModeNames[] = {"none", "picture", "text", "text+picture", "all-solved", "word-count"};

constexpr const char* layoutName(QuizLayout layout) { return kLayoutNames[static_cast<uint32_t>(layout)]; }
constexpr const char* rewardModeName(QuizReward reward) { return kRewardModeNames[static_cast<int32_t>(reward)]; }

// The files the description names (pictures, reward pictures, media), resolved; each once.
std::vector<std::string> filesNamedIn(const QuizDescription& description);

// Reads and checks the description in `path`; every problem lands in `diagnostics`, whose file
// name becomes `path`. The record is usable only when no error was found.
QuizDescription loadQuizDescription(const std::string& path, Diagnostics& diagnostics);

// The same from the text of a description; file paths in it are resolved against `folder`.
QuizDescription parseQuizDescription(std::string_view document, const std::string& folder,
                                     Diagnostics& diagnostics);

// The description as data, for a page (the atelier), in JSON: its keys and values as TOML has
// them, tables as objects and [[question]] as the array "question" of them; false, with the
// mistake as the checker reports it, when the text is no TOML.
bool descriptionData(std::string_view written, Diagnostics& diagnostics, std::string& json);

}  // namespace zorvi
