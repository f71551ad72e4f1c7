// Keyboard and focus behaviour of the answer fields (subclassed edit controls).
#pragma once

#include <windows.h>

namespace zorvi {

// The edit control's own procedure, which every answer field had before answerFieldProc.
extern WNDPROC savedEditProc;
// The vertical position asked of the question panel with scroll request 502.
extern int scrollTarget;

LRESULT CALLBACK answerFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);

// Replaces the field's procedure with answerFieldProc, keeping the old one in savedEditProc; the
// field gets it back when it is destroyed.
void installAnswerField(HWND field);

// F1: puts this field's text into every answer field that is not yet right.
void fillUnsolvedFields(HWND field);

}  // namespace zorvi
