// Fills the quiz record from the program's own built-in block and "PATCH" resources 104 and 105.
#pragma once

#include "player/content/quiz_state.h"

namespace zorvi {

// Reports problems in message boxes and returns; start-up goes on with what the record holds.
void loadQuizContent(QuizState& quiz);

}  // namespace zorvi
