// Card pictures of the rows below the first screen: their boxes are sized from the pictures'
// headers, and the pictures come in after the window is shown and every row is made, one each
// time the message loop has nothing else to do, those in view first (question_panel.h). A quiz of
// many large pictures thus opens at once and stays responsive while the rest arrive.
#pragma once

#include <windows.h>

namespace zorvi {

// Question j's picture goes into `box` later.
void waitForPicture(HWND box, int question);

// Loads one waiting picture into its box, unless the box has been given a picture meanwhile (a
// reward); false when none waits.
bool loadWaitingPicture(HWND panel);

// WM_DESTROY: the waiting pictures are forgotten.
void forgetWaitingPictures(HWND panel);

}  // namespace zorvi
