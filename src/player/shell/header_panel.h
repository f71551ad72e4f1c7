// The band across the top: score, code, title, explanation, author, link, "Sauver", "Cacher".
#pragma once

#include <windows.h>

namespace zorvi {

INT_PTR CALLBACK headerPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

// Underlined font sized to the control, and the pointing-hand cursor on the "Static" class.
void styleLink(HWND control);

}  // namespace zorvi
