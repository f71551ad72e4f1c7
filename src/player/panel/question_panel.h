// The scrollable panel with one row or card per question.
#pragma once

#include <windows.h>

namespace zorvi {

// The rows that can be in the first view are made as the panel is created; the others just after
// the window is shown, in order, whenever the message loop finds nothing else to do, with
// the answers the game restored; then their pictures (deferred_pictures.h). Whatever needs a row
// not made yet (a scroll of any kind, Tab, "Cacher", F1, a save, a change of size) makes them all
// at once first.
void makeRemainingRows(HWND panel);

// WM_SIZE: a panel grown taller than the first view it was built for makes the rest at once.
void fitRowsToSize(HWND panel);

// One piece of the work left for after the window is shown: the next rows, until a message comes,
// or else the next waiting picture. False when none is left.
bool doLaterPanelWork(HWND panel);

// Set on the panel once its every control is made, for whoever watches from outside (the
// end-to-end driver); `panelComplete` reads it.
constexpr char kPanelCompleteProperty[] = "ZorviPanelComplete";
bool panelComplete(HWND panel);

INT_PTR CALLBACK questionPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zorvi
