#include "core/answers/answers_file_check.h"

#include "core/answers/answers_file.h"
#include "core/answers/field_map.h"

namespace zorvi {

namespace {

bool isTextByte(unsigned char byte) {
  if (byte < 0x20) return byte == '\t' || byte == '\r' || byte == '\n';
  return byte != 0x7F && byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D;
}

}  // namespace

AnswersFileFault answersFileFault(const QuizModel& quiz, const char* data, size_t size) {
  // The longest file a player writes for this quiz: every line of the field's 259 bytes and CR LF.
  const int lines = answersFileLineCount(quiz);
  if (size > static_cast<size_t>(lines) * (kTextSize - 1 + 2)) return AnswersFileFault::kTooLarge;
  for (size_t at = 0; at < size; ++at) {
    if (!isTextByte(static_cast<unsigned char>(data[at]))) return AnswersFileFault::kNotText;
  }
  // Read as the players read it, line by line: what is left after the last line must be empty lines.
  AnswersCursor cursor{data, size, 0};
  for (int line = 1; line <= lines; ++line) {
    char text[kTextSize];
    readAnswerLine(cursor, text);
  }
  for (size_t at = cursor.position; at < size; ++at) {
    if (data[at] != '\r' && data[at] != '\n') return AnswersFileFault::kTooManyLines;
  }
  return AnswersFileFault::kNone;
}

const char* answersFileFaultText(AnswersFileFault fault) {
  switch (fault) {
    case AnswersFileFault::kNone: break;
    case AnswersFileFault::kTooLarge:
      return "Ce fichier est trop grand pour \xEAtre un fichier de r\xE9ponses de ce quiz.";
    case AnswersFileFault::kNotText:
      return "Ce fichier n'est pas un fichier de r\xE9ponses : ce n'est pas un texte \xE9" "crit par Zorvi.";
    case AnswersFileFault::kTooManyLines:
      return "Ce fichier n'est pas un fichier de r\xE9ponses de ce quiz : il a plus de lignes que le quiz n'a "
             "de r\xE9ponses.";
  }
  return nullptr;
}

}  // namespace zorvi
