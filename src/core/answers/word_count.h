// The word-count hint shown under a card in reward mode 5, such as "en 3 mots".
#pragma once

#include <cstddef>

namespace zorvi {

// Holds "en 260 mots", the longest hint a 259-byte answer can give.
constexpr size_t kWordCountHintSize = 16;

// Words of an answer: apostrophes, spaces and hyphens separate them; "!" hides the next byte.
int countAnswerWords(const char* answer);

// "en N mot", with "s" when N is above 1.
void wordCountHint(const char* answer, char (&hint)[kWordCountHintSize]);

}  // namespace zorvi
