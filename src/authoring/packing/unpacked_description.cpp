// The description of an unpacked quiz: TOML written by hand, since only strings, numbers, one
// list and one boolean ever appear.
#include <cstdio>

#include "core/text/cp1252.h"
#include "authoring/description/quiz_description.h"
#include "authoring/packing/quiz_unpacking.h"

namespace zorvi {

namespace {

// A TOML basic string of a code page 1252 text: quotes, backslashes and control characters
// (C1 ones too, which 1252 keeps in five unassigned bytes) are escaped.
std::string tomlString(const std::string& cp1252) {
  // The text is converted to UTF-8 before it is scanned, so the tests below see whole Unicode
  // characters rather than 1252 bytes.
  std::string quoted = "\"";
  const std::string utf8 = cp1252ToUtf8(cp1252);
  // There is no increment here: nextUtf8Character moves position past the character it returns.
  for (size_t position = 0; position < utf8.size();) {
    const char32_t character = nextUtf8Character(utf8, position);
    if (character == '"' || character == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(character);
    } else if (character == '\n') {
      quoted += "\\n";
    } else if (character == '\t') {
      quoted += "\\t";
    } else if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(character));
      quoted += escape;
    } else {
      appendUtf8(quoted, character);
    }
  }
  return quoted + "\"";
}

// Collects the lines in the order they are written. TOML assigns a key to the table opened last,
// so all quiz-wide keys must be added before the first [[question]].
struct TomlWriter {
  std::string text;

  void text1252(const char* key, const std::string& value) { text += std::string(key) + " = " + tomlString(value) + "\n"; }
  // The value must already be valid TOML, as tomlString, colourText or the list builders return
  // it; nothing is quoted here.
  void raw(const char* key, const std::string& value) { text += std::string(key) + " = " + value + "\n"; }
};

bool isDefaultBackground(const QuizModel& quiz) {
  // A freshly built model supplies the colour to compare with, so this test follows any change to
  // the model's own defaults.
  const QuizModel defaults;
  return quiz.backgroundRed == defaults.backgroundRed && quiz.backgroundGreen == defaults.backgroundGreen &&
         quiz.backgroundBlue == defaults.backgroundBlue;
}

// Red 255, green 128 and blue 0 give "#FF8000", with the quotes included because the result goes
// through raw.
std::string colourText(const QuizModel& quiz) {
  char colour[16];
  std::snprintf(colour, sizeof colour, "\"#%02X%02X%02X\"", quiz.backgroundRed, quiz.backgroundGreen,
                quiz.backgroundBlue);
  return colour;
}

// Codes up to the last one that is not empty: the player shows empty codes for the rest.
std::string codesText(const QuizModel& quiz) {
  int count = quiz.questionCount;
  while (count > 0 && quiz.codes[count - 1][0] == '\0') --count;
  std::string list;
  // Empty codes between filled ones stay in the list to hold their positions: "A", "", "C", ""
  // gives ["A", "", "C"].
  for (int k = 0; k < count; ++k) list += (k == 0 ? "" : ", ") + tomlString(quiz.codes[k]);
  // An empty result tells describeQuiz to leave the key out, which an empty list would not do.
  return count == 0 ? std::string() : "[" + list + "]";
}

std::string captionsText(const QuizModel& quiz) {
  // A second caption forces both to be written, even when the first is empty, since the position
  // in the list tells them apart.
  if (quiz.answerCaption2[0] != '\0') {
    return "[" + tomlString(quiz.answerCaption1) + ", " + tomlString(quiz.answerCaption2) + "]";
  }
  return quiz.answerCaption1[0] != '\0' ? "[" + tomlString(quiz.answerCaption1) + "]" : std::string();
}

// Title is written even when empty; the other keys appear only when they differ from what their
// absence means.
void describeQuiz(const UnpackedQuiz& unpacked, const LinkAndFooter& defaults, TomlWriter& out) {
  const QuizModel& quiz = *unpacked.quiz;
  out.text1252("title", quiz.title);
  if (quiz.author[0] != '\0') out.text1252("author", quiz.author);
  if (quiz.explanation[0] != '\0') out.text1252("explanation", quiz.explanation);
  if (quiz.layout != QuizLayout::list) out.raw("layout", tomlString(layoutName(quiz.layout)));
  if (quiz.answersPerQuestion == 2) out.raw("answers", "2");
  if (const std::string captions = captionsText(quiz); !captions.empty()) out.raw("captions", captions);
  if (quiz.rewardMode != QuizReward::none) out.raw("reward", tomlString(rewardModeName(quiz.rewardMode)));
  if (!isDefaultBackground(quiz)) out.raw("background", colourText(quiz));
  if (const std::string codes = codesText(quiz); !codes.empty()) out.raw("codes", codes);
  // Without a found block the link and footer are unknown, so neither is written. When found, even
  // an empty one is written if the default is not empty.
  if (unpacked.hasLinkAndFooter && unpacked.linkAndFooter.link != defaults.link) {
    out.text1252("link", unpacked.linkAndFooter.link);
  }
  if (unpacked.hasLinkAndFooter && unpacked.linkAndFooter.footer != defaults.footer) {
    out.text1252("footer", unpacked.linkAndFooter.footer);
  }
  if (!unpacked.scrambled) out.raw("scramble", "false");
}

// One accepted answer as a text, several as a list with the first one first.
std::string answersText(const char* first, const std::vector<std::string>& others) {
  if (others.empty()) return tomlString(first);
  std::string list = "[" + tomlString(first);
  for (const std::string& other : others) list += ", " + tomlString(other);
  return list + "]";
}

// The names of unpacked files are plain ASCII, the same in 1252 and UTF-8.
void describeQuestion(const QuizModel& quiz, const Question& question, const QuestionFileNames& files,
                      TomlWriter& out) {
  out.text += "\n[[question]]\n";
  out.raw("answer", answersText(question.answer1, question.otherAnswers1));
  if (quiz.answersPerQuestion == 2) out.raw("answer2", answersText(question.answer2, question.otherAnswers2));
  if (question.prompt[0] != '\0') out.text1252("prompt", question.prompt);
  if (question.rewardText[0] != '\0') out.text1252("reward", question.rewardText);
  if (!files.picture.empty()) out.raw("picture", tomlString(files.picture));
  if (!files.rewardPicture.empty()) out.raw("reward_picture", tomlString(files.rewardPicture));
  if (!files.media.empty()) out.raw("media", tomlString(files.media));
}

}  // namespace

// Quiz-wide keys go first, then one table per question in list order.
std::string describeUnpackedQuiz(const UnpackedQuiz& unpacked, const LinkAndFooter& defaults) {
  TomlWriter out;
  describeQuiz(unpacked, defaults, out);
  const QuizModel& quiz = *unpacked.quiz;
  size_t q = 0;
  // The linked list and the file names advance together, and the loop ends with the shorter one,
  // so no name is read past the end of the vector.
  for (const Question* question = quiz.questions.first; question != nullptr && q < unpacked.fileNames.size();
       question = question->next, ++q) {
    describeQuestion(quiz, *question, unpacked.fileNames[q], out);
  }
  return out.text;
}

}  // namespace zorvi
