// The answers file beside the player: written on close, "Sauver" and F2; read while the panel is built.
#pragma once

#include <windows.h>

#include "content/quiz_state.h"

namespace zorvi {

// Writes one line per answer field of the question panel; replaces the old file only once the
// new one is complete, so a failed write never loses the previous answers.
void saveAnswers(const QuizState& quiz);

// The mapped answers file during the panel's construction.
struct AnswersReader;

// Opens and maps the file (a missing or empty one reads as no data). Never null.
AnswersReader* loadAnswers();
// The next line, at most 55 characters, into `text` (kTextSize bytes); empty past the end.
void readAnswerLine(AnswersReader* reader, char* text);
// Unmaps and closes everything loadAnswers opened.
void closeAnswers(AnswersReader* reader);

}  // namespace zorvi
