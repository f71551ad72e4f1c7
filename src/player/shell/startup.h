// Start-up and shutdown of the player, in their load-bearing order.
#pragma once

#include <windows.h>

namespace zorvi {

bool registerMainClass(HINSTANCE instance);

// Creates the centred main window, the header panel and the question panel, shows them and
// scrolls the panel to the top. Returns the main window, or null (already reported) on failure.
HWND openPlayerWindows(HINSTANCE instance);

// Runs until the main window posts the quit message; returns its exit code.
int runMessageLoop();

// Ends what openPlayerWindows and initMedia left after the loop.
void closePlayerWindows(HWND mainWindow);

// The whole program: register, load the quiz, open the windows, loop, tear down.
int runZorvi(HINSTANCE instance);

}  // namespace zorvi
