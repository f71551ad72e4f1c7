// Scrolling of the question panel: bars, wheel, scroll requests.
#pragma once

#include <windows.h>

#include "content/quiz_state.h"

namespace zorvi {

// Sets both scroll bars of `panel` from the content size and the panel's client size.
void updateScrollBars(const QuizState& quiz, HWND panel);

// Turns one wheel notch reaching `target`'s owner into a posted scroll request for `target`.
void forwardWheel(HWND target, WPARAM wParam, LPARAM lParam);

void onPanelSize(const QuizState& quiz, HWND panel);
void onPanelVScroll(HWND panel, WPARAM wParam);
void onPanelHScroll(HWND panel, WPARAM wParam);

}  // namespace zorvi
