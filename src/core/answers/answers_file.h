// The answers file: the player's typed texts, one line per answer slot, each ended by CR LF, in
// code page 1252 with no header. This part only derives the name and turns bytes into texts and
// texts into bytes; opening, mapping and replacing the file belong to the Windows side.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/quiz_model.h"

namespace zorvi {

// The answers file's name from the running program's path: the part after the last backslash
// (or slash), with a three-character extension replaced by "txt" ("quiz.exe" gives "quiz.txt").
// A name without such an extension, or one that already ends in ".txt", gets ".txt" appended, so
// the answers never overwrite the program. Returns false, with an empty name, when the path
// names no file or the result would not fit.
bool answersFileName(const char* modulePath, char (&name)[kTextSize]);

// Reading state over the bytes of an answers file. Default-constructed, it holds no data.
struct AnswersCursor {
  const char* data = nullptr;
  size_t size = 0;
  size_t position = 0;
};

// The next line's text: the bytes up to its CR, or up to an LF that comes first, at most 55 of
// them. After a CR the read position moves past the next LF; it stays within the data, and once
// the data is used up every line is empty. CR LF and LF files read line by line; a file of CRs
// alone gives its first line only.
void readAnswerLine(AnswersCursor& cursor, char (&line)[kTextSize]);

// How much of an answers file the fields can take: every slot's line at its longest as
// answersFileBytes writes it, 259 bytes and CR LF. A reader reads no further; a file of gigabytes
// with no line end would otherwise be read, or mapped, whole for its first line.
size_t answersFileReadLimit(const QuizModel& quiz);

// The whole file: one line for each answer slot of the quiz, the text of field f
// (fieldTexts[f - 1]) as it holds it (at most 259 bytes, and never past a CR, which would split
// the line), or an empty line where the layout has no field or no text is given.
std::string answersFileBytes(const QuizModel& quiz, const std::vector<std::string>& fieldTexts);

// The answers file in as few bytes as read back the same: LF alone between lines, and no empty
// lines at its end. What a learning platform keeps of a pupil's progress, which may be short.
std::string compactAnswers(std::string_view answersFile);

}  // namespace zorvi
