// The question panel's colours, and what it releases when it goes.
#pragma once

#include <windows.h>

#include "player/player.h"

namespace zorvi {

// The panel's one brush of its own, RGB(0,255,0), behind "BRAVO"; made when the panel is built.
void createGreenBrush(Player& player);

// The quiz's background brush, for the panel itself.
INT_PTR onPanelCtlColorDlg(const Player& player);

// The brush for one static control of the panel, chosen by its identifier (and a verdict label's
// text), or 0 to leave it to the dialog.
INT_PTR onPanelCtlColorStatic(const Player& player, HDC context, HWND control);

// Deletes the last temporary media file.
void onPanelClose(Player& player);

// Releases the green brush and the card pictures, and deletes the last temporary media file.
void onPanelDestroy(Player& player, HWND panel);

}  // namespace zorvi
