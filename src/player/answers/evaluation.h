// Judging one answer field, and what a changed verdict reveals: solved flags, rewards, score.
#pragma once

#include <windows.h>

#include "player/content/quiz_state.h"

namespace zorvi {

// Recomputes the verdict of answer field `fieldId` (4000 + f) of `panel`; when it changed,
// updates the question's progress and rewards, then the score. A text changed since the answers
// file was last written is then saved.
void evaluateAnswer(QuizState& quiz, HWND panel, int fieldId);

// Recounts the score from the verdict labels and writes it and the current code to the header.
void updateScore(QuizState& quiz, HWND panel);

// Whether question j's reward label should be showing by the reward rules as they stand now.
bool codeLabelEarned(const QuizState& quiz, HWND panel, int j);

}  // namespace zorvi
