// The scrollable panel with one row or card per question.
#pragma once

#include <windows.h>

namespace zorvi {

INT_PTR CALLBACK questionPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zorvi
