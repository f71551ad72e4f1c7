// The small text routines behind every answer comparison: trimming, upper-casing by the answer
// rule, edit distance and containment. Texts are NUL-terminated code page 1252 bytes.
#pragma once

#include "core/content/quiz_model.h"

namespace zorvi {

// The longest text the comparisons look at: quiz texts and field texts live in 260-byte buffers.
constexpr int kMaxAnswerLength = kTextSize - 1;

// Removes leading and trailing spaces (byte 32 only) in place.
void trimSpaces(char* text);

// The comparison form of a text as French is typed: small letters become capitals (a-z, à-þ
// except ÷, and š œ ž ÿ), œ and æ are spelt OE and AE, and the apostrophes ’ ‘ ´ ` become '.
// ÷ and × stay themselves. The form is cut at 259 bytes, so a long text full of œ loses its end.
void foldAnswer(const char* text, char (&form)[kTextSize]);

// Levenshtein distance with unit costs, row by row in two rows of 260 cells. Only the first 259
// bytes of each text are compared, so a longer text cannot run past a row.
int editDistance(const char* first, const char* second);

// 2 when the typed text contains the accepted one, -2 when the typed text is shorter and lies
// within the accepted one, 0 when neither holds. When the shorter text is empty the result is 1,
// or -1 if that shorter text is the typed one. The scan goes forward only: after a failed
// partial match it resumes where the comparison stopped, so a match starting inside the failed
// attempt is not seen («ANANAS» in «ANANANAS!!!»).
int containmentScan(const char* accepted, const char* typed);

// The comparison form of a typed text: at most 259 bytes, trimmed, then folded.
void comparisonForm(const char* text, char (&form)[kTextSize]);

// The comparison form of an accepted answer: folded but never trimmed, so an answer with a
// leading or trailing space cannot be matched (the authoring tool refuses one).
void acceptedForm(const char* answer, char (&form)[kTextSize]);

}  // namespace zorvi
