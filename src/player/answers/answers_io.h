// The answers file beside the player: written after every judged answer that changed, on close,
// "Sauver" and F2; read while the panel is built. Its name comes from the program's own file
// name, in the current working directory.
#pragma once

#include <windows.h>

#include <string>

#include "core/answers/answers_file.h"
#include "player/content/quiz_state.h"
#include "player/scoped_win.h"

namespace zorvi {

// The answers file's name for this program, in the working directory; false when there is none.
bool ownAnswersFileName(char (&name)[kTextSize]);

// Each of these writes the game's answers file, one line per answer slot, with the texts the
// fields of the recorded question panel hold.
// The lines go to a new temporary file in the same folder first, which replaces the answers file
// only once it is completely written. When the panel lacks a field it should have (its
// construction stopped early), nothing is written; when writing fails, the previous file stays as
// it was and the player is told, in a message box, that the answers could not be saved and where.

// F2 and "Sauver": at once; a failure is told every time.
void saveAnswers(const QuizState& quiz);
// After `field` was judged, when its text changed since the file was last written (restored
// answers judged at start-up are not written again). A failure is told once, not again until a
// save has worked.
void saveJudgedAnswer(const QuizState& quiz, HWND field);
// On close, while the window is still there: the message lets the player copy the answers first.
void saveAnswersBeforeClosing(const QuizState& quiz);

// The start of the answers file, read during the panel's construction.
struct AnswersReader {
  std::string bytes;
  AnswersCursor cursor;
};

// Reads at most `limit` bytes of the file (answersFileReadLimit); a missing, empty or unreadable
// one reads as no data.
void loadAnswers(AnswersReader& reader, size_t limit);
// Lets go of what loadAnswers read.
void closeAnswers(AnswersReader& reader);

}  // namespace zorvi
