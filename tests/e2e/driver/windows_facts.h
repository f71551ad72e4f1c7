// What the driver can read about another process's windows, written as JSON.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "protocol.h"

namespace zorvi {

std::string toUtf8(const std::wstring& text);
std::wstring toWide(const std::string& utf8Text);

// Through WM_GETTEXT, which, unlike GetWindowText, also reads another process's edit controls.
std::wstring windowText(HWND window);
std::wstring windowClass(HWND window);

// The top-level window of class "Zorvi" that belongs to the process, or null.
HWND findMainWindow(DWORD processId);
// All descendants of `root`, depth first in Z order (EnumChildWindows order).
std::vector<HWND> descendants(HWND root);
// Top-level dialogs ("#32770") of the process: its message boxes.
std::vector<HWND> messageBoxes(DWORD processId);

// {"hwnd","parent","id","class","text","style","visible","enabled","rect","pos"} and, by class,
// "check" (buttons), "selection" (edits) and "image" (picture statics). "rect" is in screen
// coordinates, "pos" in the parent's client coordinates; both as [left, top, right, bottom].
void writeControl(JsonWriter& json, HWND control);
// {"hwnd","caption","text","visible","buttons":[{"hwnd","id","text"}]}.
void writeMessageBox(JsonWriter& json, HWND box);
void writeRect(JsonWriter& json, const RECT& rect);

}  // namespace zorvi
