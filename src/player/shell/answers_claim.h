// One player per answers file: two players of the same quiz in the same folder would each write
// the file with their own fields, and the last to close would wipe the other's answers. The first
// player claims the file for its run; a second one brings the first one's window to the front
// and ends before it reads or writes anything.
#pragma once

#include <windows.h>

#include "player/scoped_win.h"

namespace zorvi {

// A named memory block, one per answers file (by its full path, in any case), that lives as long
// as a player that claimed it holds it, and ends with that player however it ends. It holds the
// claiming player's main window once there is one.
struct AnswersClaim {
  ScopedHandle block;
  ScopedView view;
};

// True when this run holds the answers file now (or has none to protect). False when another
// player holds it: its window has been brought to the front, or, where it has none yet, the
// player has been told in French that the quiz is already open.
bool claimAnswersFile(AnswersClaim& claim);

// Tells a later player of the same quiz which window to bring forward.
void publishMainWindow(const AnswersClaim& claim, HWND mainWindow);

}  // namespace zorvi
