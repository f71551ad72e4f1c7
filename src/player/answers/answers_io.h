// The answers file beside the player: written on close, "Sauver" and F2; read while the panel is
// built. Its name comes from the program's own file name, in the current working directory.
#pragma once

#include <windows.h>

#include "core/answers/answers_file.h"
#include "player/content/quiz_state.h"
#include "player/scoped_win.h"

namespace zorvi {

// Writes the game's answers file, one line per answer slot, with the texts the fields hold. The lines go
// to a temporary file in the same folder first, which replaces the answers file only once it is
// completely written; when anything fails, or the panel lacks a field it should have (its
// construction stopped early), the previous file stays as it was. Nothing is reported.
void saveAnswers(const QuizState& quiz);

// The answers file mapped read-only during the panel's construction.
struct AnswersReader {
  ScopedHandle file;
  ScopedHandle mapping;
  ScopedView view;
  AnswersCursor cursor;
};

// Opens and maps the file; a missing, empty or unreadable one reads as no data.
void loadAnswers(AnswersReader& reader);
// Unmaps and closes everything loadAnswers opened.
void closeAnswers(AnswersReader& reader);

}  // namespace zorvi
