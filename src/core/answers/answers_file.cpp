/*
 * Derives the answers file's name from a program's path and converts between the file's bytes and
 * the field texts. Reading takes one line per call through a cursor that keeps the position, so
 * lines must be read in slot order. Writing gives even an empty slot its line, because a text is
 * tied to its field only by the line's position.
 */
#include "core/answers/answers_file.h"

#include <cstring>

#include "core/answers/field_map.h"
#include "core/quiz_facts.h"

namespace zorvi {

namespace {

constexpr char kAnswersExtension[] = "txt";

bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool endsWithAnswersExtension(const char* name, size_t length) {
  // Needs a length of at least 3; the caller tests for 4 before it calls.
  const char* extension = name + length - 3;
  for (int i = 0; i < 3; ++i) {
    if (lowerAscii(extension[i]) != kAnswersExtension[i]) return false;
  }
  return true;
}

// Bytes of a field text that go into its line: at most 259, and none from a zero byte or a CR on.
size_t lineLength(const std::string& text) {
  size_t length = 0;
  while (length < text.size() && length < kTextSize - 1 && text[length] != '\0' && text[length] != '\r') ++length;
  return length;
}

}  // namespace

bool answersFileName(const char* modulePath, char (&name)[kTextSize]) {
  name[0] = '\0';
  const char* fileName = modulePath;
  for (const char* at = modulePath; *at != '\0'; ++at) {
    if (isPathSeparator(*at)) fileName = at + 1;
  }
  const size_t length = std::strlen(fileName);
  const bool replaceExtension = length >= 4 && fileName[length - 4] == '.' &&
                                !endsWithAnswersExtension(fileName, length);
  // "quiz.exe" keeps 5 of its 8 bytes, the dot included, and gains "txt"; "quiz.txt" keeps all 8
  // and becomes "quiz.txt.txt".
  const size_t kept = replaceExtension ? length - 3 : length;
  const char* added = replaceExtension ? "txt" : ".txt";
  const size_t total = kept + std::strlen(added);
  // The total leaves out the closing zero byte, so a total equal to the buffer's size is already
  // too long. A path that ends in a separator has length 0. Nothing is copied yet, so the name is
  // still empty.
  if (length == 0 || total >= sizeof name) return false;
  std::memcpy(name, fileName, kept);
  std::memcpy(name + kept, added, std::strlen(added) + 1);
  return true;
}

void readAnswerLine(AnswersCursor& cursor, char (&line)[kTextSize]) {
  line[0] = '\0';
  if (cursor.data == nullptr || cursor.position >= cursor.size) {
    cursor.position = cursor.size;
    return;
  }
  const char* data = cursor.data;
  const size_t size = cursor.size;
  size_t at = cursor.position;
  size_t copied = 0;
  const auto endsText = [data](size_t index) { return data[index] == '\r' || data[index] == '\n'; };
  while (at < size && !endsText(at) && copied < kAnswerFieldLength) line[copied++] = data[at++];
  line[copied] = '\0';
  // A line cut at the limit is skipped to its end, or the next call would return its remainder as
  // the next field's text.
  if (copied == kAnswerFieldLength) {
    while (at < size && !endsText(at)) ++at;
  }
  // After a CR, whatever follows it up to the LF is dropped with the LF, as the player has always
  // read its own files; an LF with no CR before it (a file edited elsewhere) ends the line alone.
  if (at < size && data[at] == '\r') {
    while (at < size && data[at] != '\n') ++at;
  }
  // Steps over the LF. In "ab" CR LF "cd" the copy stops at 2, the CR moves it to 3, and the next
  // line starts at 4.
  if (at < size) ++at;
  cursor.position = at;
}

size_t answersFileReadLimit(const QuizModel& quiz) {
  return static_cast<size_t>(answersFileLineCount(quiz)) * (kTextSize - 1 + 2);
}

std::string answersFileBytes(const QuizModel& quiz, const std::vector<std::string>& fieldTexts) {
  std::string file;
  const int lineCount = answersFileLineCount(quiz);
  for (int fieldNumber = 1; fieldNumber <= lineCount; ++fieldNumber) {
    const bool given = fieldExists(quiz, fieldNumber) && fieldNumber <= static_cast<int>(fieldTexts.size());
    if (given) {
      const std::string& text = fieldTexts[static_cast<size_t>(fieldNumber - 1)];
      file.append(text, 0, lineLength(text));
    }
    file += "\r\n";
  }
  return file;
}

std::string compactAnswers(std::string_view answersFile) {
  std::string compact;
  compact.reserve(answersFile.size());
  for (size_t at = 0; at < answersFile.size(); ++at) {
    // Only a CR directly before an LF is dropped. The LFs at the end can go as well, because
    // readAnswerLine gives empty lines once the data is used up: "a" CR LF CR LF shrinks to "a".
    if (answersFile[at] == '\r' && at + 1 < answersFile.size() && answersFile[at + 1] == '\n') continue;
    compact += answersFile[at];
  }
  while (!compact.empty() && compact.back() == '\n') compact.pop_back();
  return compact;
}

}  // namespace zorvi
