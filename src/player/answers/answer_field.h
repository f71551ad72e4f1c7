// Keyboard and focus behaviour of the answer fields (subclassed edit controls).
#pragma once

#include <windows.h>

namespace zorvi {

// Subclasses the edit control with the answer fields' behaviour; the subclass is removed as the
// field is destroyed.
void installAnswerField(HWND field);

// F1: this field is judged, and its text goes into every answer field not yet right where it is
// right there; the others keep what they hold.
void fillUnsolvedFields(HWND field);

}  // namespace zorvi
