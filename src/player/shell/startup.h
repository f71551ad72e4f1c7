// Start-up and shutdown of the player, in their load-bearing order.
#pragma once

#include <windows.h>

#include <functional>

#include "player/player.h"

namespace zorvi {

bool registerMainClass(HINSTANCE instance);

// Start-up up to the message loop: creates the footer's brush, fills the record with `fill` (the
// program's own content, or a test's quiz), makes the game, creates the centred main window, the
// header panel and the question panel, shows them and scrolls the panel to the top. Returns the
// main window, or null (already reported) on failure.
HWND startPlayer(HINSTANCE instance, Player& player, const std::function<void(QuizState&)>& fill);

// Runs until the main window posts the quit message; returns its exit code.
int runMessageLoop(const Player& player);

// What the program returns when its window could not be made: the message loop never ran.
constexpr int kStartFailedExitCode = 1;

// Ends what initMedia and startPlayer left after the loop, where the windows have gone with the
// main window already; the record itself goes with the player.
void shutdownPlayer(Player& player);

// The whole program: register, load the quiz, open the windows, loop, tear down. Returns the
// loop's exit code (0), or kStartFailedExitCode.
int runZorvi(HINSTANCE instance);

}  // namespace zorvi
