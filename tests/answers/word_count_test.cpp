#include "core/answers/word_count.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvi {
namespace {

TEST(WordCountHint, CountsSeparatedWords) {
  struct Case {
    const char* answer;
    const char* hint;
  };
  const Case cases[] = {
      {"pomme de terre", "en 3 mots"},
      {"chat", "en 1 mot"},
      {"aujourd'hui", "en 2 mots"},
      {"Jean-Paul Sartre", "en 3 mots"},
      {"", "en 1 mot"},
      // "!" hides the byte after it from the count.
      {"rock!-n!'roll", "en 1 mot"},
      {"!!a b", "en 2 mots"},
      {"a!! b", "en 2 mots"},
      // A "!" at the very end hides nothing and does not step past the terminator.
      {"chat!", "en 1 mot"},
      {"deux mots!", "en 2 mots"},
      // Every separator counts, doubled ones included.
      {"a  b", "en 3 mots"},
  };
  for (const Case& c : cases) {
    char hint[kWordCountHintSize];
    wordCountHint(c.answer, hint);
    EXPECT_STREQ(hint, c.hint) << c.answer;
  }
}

TEST(WordCountHint, FitsTheLongestAnswer) {
  const std::string separators(259, ' ');
  char hint[kWordCountHintSize];
  wordCountHint(separators.c_str(), hint);
  EXPECT_STREQ(hint, "en 260 mots");
}

}  // namespace
}  // namespace zorvi
