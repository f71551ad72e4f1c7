// Whether a file handed to a player as answers ("Ouvrir" on the page) can be an answers file of
// this quiz, before it replaces anything: a photo, a UTF-16 text or another quiz's longer file is
// refused, with a French sentence that says why.
#pragma once

#include <cstddef>

#include "core/content/quiz_model.h"

namespace zorvi {

enum class AnswersFileFault {
  kNone,
  kTooLarge,      // more than the longest file a player writes for this quiz
  kNotText,       // a NUL byte, a control other than tab, CR and LF, or a byte code page 1252 leaves unassigned
  kTooManyLines,  // text after the quiz's last answer line (empty lines there are let be)
};

AnswersFileFault answersFileFault(const QuizModel& quiz, const char* data, size_t size);

// The sentence a pupil is shown, in code page 1252; null for kNone.
const char* answersFileFaultText(AnswersFileFault fault);

}  // namespace zorvi
