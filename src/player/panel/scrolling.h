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

// Turns one wheel notch into a scroll request posted to `target`; only wParam's high word counts.
void forwardWheel(HWND target, WPARAM wParam, LPARAM lParam);

void onPanelSize(const QuestionPanelState& state, HWND panel);
void onPanelVScroll(HWND panel, WPARAM wParam);
void onPanelHScroll(HWND panel, WPARAM wParam);

}  // namespace zorvi
