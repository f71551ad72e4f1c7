// The top-level "Zorvi" frame: footer label, layout of the two panels, saving on close.
#pragma once

#include <windows.h>

namespace zorvi {

// Created with its Player as the creation parameter.
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A plain "Static" label with the default GUI font.
void createLabel(HWND parent, const char* text, int x, int y, int width, int height, int id);

// Centres `window` over `reference` without changing its size or Z order.
void centreWindow(HWND window, HWND reference);

}  // namespace zorvi
