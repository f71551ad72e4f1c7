// The bitmaps the picture boxes show. A box only displays its bitmap; the player keeps it, until
// the box is given another or the panel goes.
#pragma once

#include <windows.h>

#include "player/scoped_win.h"

namespace zorvi {

// Puts `picture` in `box`, the picture box of question j; the bitmap it showed before goes.
void showCardPicture(HWND box, int j, ScopedBitmap picture);

// Puts question j's reward picture in its box; one that cannot be loaded leaves the box as it was.
void showRewardPicture(HWND box, int j);

// WM_DESTROY of the panel: empties the boxes and releases every bitmap.
void releaseCardPictures(HWND panel);

}  // namespace zorvi
