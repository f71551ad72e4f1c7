// The band across the top: score, code, title, explanation, author, link, "Sauver", "Cacher".
#pragma once

#include <windows.h>

namespace zorvi {

INT_PTR CALLBACK headerPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

// The link's underlined font, sized to the control.
void styleLink(HWND control);

}  // namespace zorvi
