// Scrolling of the question panel: bars, wheel, scroll requests.
#pragma once

#include <windows.h>

#include "player/player.h"

namespace zorvi {

// Sets both scroll bars of `panel` from the content size and the panel's client size.
void updateScrollBars(const QuestionPanelState& state, HWND panel);

// updateScrollBars, then moves the content by however much the positions changed (the system
// clips a position that no longer fits). WM_SIZE, and the end of every hide or restore pass.
void refitScrollBars(const QuestionPanelState& state, HWND panel);

// Turns a wheel turn into scroll requests posted to the question panel (wheelScroll): one 500 or
// 501 for each whole notch, and 503 for the pixels of the rest; only wParam's high word counts.
void forwardWheel(HWND panel, WPARAM wParam, LPARAM lParam);

void onPanelSize(const QuestionPanelState& state, HWND panel);
void onPanelVScroll(HWND panel, WPARAM wParam);
void onPanelHScroll(HWND panel, WPARAM wParam);

}  // namespace zorvi
