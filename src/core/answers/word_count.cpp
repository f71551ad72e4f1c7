#include "core/answers/word_count.h"

#include <cstdio>

namespace zorvi {

int countAnswerWords(const char* answer) {
  int separators = 0;
  for (const char* at = answer; *at != '\0'; ++at) {
    if (*at == '!') {
      // The escaped byte is neither counted nor examined, but a final "!" escapes nothing.
      if (at[1] == '\0') break;
      ++at;
    } else if (*at == '\'' || *at == ' ' || *at == '-') {
      ++separators;
    }
  }
  return separators + 1;
}

void wordCountHint(const char* answer, char (&hint)[kWordCountHintSize]) {
  const int words = countAnswerWords(answer);
  std::snprintf(hint, sizeof hint, "en %d mot%s", words, words > 1 ? "s" : "");
}

}  // namespace zorvi
