// Keyboard and focus behaviour of the answer fields (subclassed edit controls).
#pragma once

#include <windows.h>

namespace zorvi {

extern WNDPROC savedEditProc;
extern int scrollTarget;

LRESULT CALLBACK answerFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);

// Replaces the field's procedure with answerFieldProc, keeping the old one in savedEditProc.
void installAnswerField(HWND field);

// F1: puts this field's text into every answer field that is not yet right.
void fillUnsolvedFields(HWND field);

}  // namespace zorvi
