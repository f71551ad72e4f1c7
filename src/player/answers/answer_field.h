// Keyboard and focus behaviour of the answer fields (subclassed edit controls).
#pragma once

#include <windows.h>

namespace zorvi {

// Subclasses the edit control with the answer fields' behaviour; the subclass is removed as the
// field is destroyed.
void installAnswerField(HWND field);

// F1: puts this field's text into every answer field that is not yet right.
void fillUnsolvedFields(HWND field);

}  // namespace zorvi
