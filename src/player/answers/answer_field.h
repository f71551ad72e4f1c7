// Keyboard and focus behaviour of the answer fields (subclassed edit controls).
#pragma once

#include <windows.h>

namespace zorvi {

LRESULT CALLBACK answerFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);

// Replaces the field's procedure with answerFieldProc, keeping the old one in the player's savedEditProc; the
// field gets it back when it is destroyed.
void installAnswerField(HWND field);

// F1: puts this field's text into every answer field that is not yet right.
void fillUnsolvedFields(HWND field);

}  // namespace zorvi
