// The top-level "Zorvi" frame: footer label, layout of the two panels, saving on close.
#pragma once

#include <windows.h>

namespace zorvi {

// Created with its Player as the creation parameter.
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A plain "Static" label with the default GUI font.
void createLabel(HWND parent, const char* text, int x, int y, int width, int height, int id);

// Where a window of this outer size stands centred over `reference`: the main window is made
// there, since moving a top-level window once it exists costs Wine some 200 server calls.
POINT centredOrigin(int width, int height, HWND reference);

}  // namespace zorvi
