// Card pictures of the rows below the first screen: their boxes are sized from the pictures'
// headers while the panel is built, and the pictures come in after the window is shown, one a
// timer tick, those in view first. A quiz of many large pictures thus opens at once and stays
// responsive while the rest arrive.
#pragma once

#include <windows.h>

namespace zorvi {

constexpr UINT_PTR kDeferredPictureTimer = 1;

// Whether the row of cards whose top is at `rowTop` (content coordinates) waits: a row that
// starts below the height of the window holding the panel cannot be in the first view.
bool rowPicturesWait(HWND panel, int rowTop);

// Question j's picture goes into `box` later.
void waitForPicture(HWND box, int question);

// After construction: starts the ticks when a picture waits.
void startWaitingPictures(HWND panel);

// WM_TIMER kDeferredPictureTimer: loads one waiting picture into its box, unless the box has
// been given a picture meanwhile (a reward).
void onWaitingPictureTimer(HWND panel);

// WM_DESTROY: the waiting pictures are forgotten.
void forgetWaitingPictures(HWND panel);

}  // namespace zorvi
