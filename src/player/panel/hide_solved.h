// "Cacher": hides the pictures of solved cards and collapses rows that are hidden whole.
#pragma once

#include <windows.h>

#include "player/content/quiz_state.h"

namespace zorvi {

// Hides or restores solved cards according to the header's check box, then re-sets the bars of
// the recorded question panel. Before the panel is recorded no control moves.
void applyHideSolved(QuizState& quiz);

// Shows, hides or moves the controls of card j: `kind` is a CardShiftKind (1 to 5).
void shiftCard(const QuizState& quiz, int kind, int showCommand, HWND panel, int amount, int sign, int j);

}  // namespace zorvi
