#include "authoring/results/name_order.h"

#include <cctype>
#include <string_view>

#include "core/text/cp1252.h"

namespace zorvi {

namespace {

// The letters of U+00C0 to U+00FF as a class list files them: small, without their accents.
const char* const kLatin1Letters[] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // À to Ï
    "d", "n", "o", "o", "o", "o", "o", "×", "o", "u", "u", "u", "u", "y", "th", "ss",  // Ð to ß
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // à to ï
    "d", "n", "o", "o", "o", "o", "o", "÷", "o", "u", "u", "u", "u", "y", "th", "y",   // ð to ÿ
};

// The other letters of code page 1252, the Windows character set the quiz's texts are in.
struct FoldedLetter {
  char32_t letter;
  const char* folded;
};
const FoldedLetter kOtherLetters[] = {
    {U'Œ', "oe"}, {U'œ', "oe"}, {U'Š', "s"}, {U'š', "s"}, {U'Ž', "z"}, {U'ž', "z"}, {U'Ÿ', "y"},
};

// The name as it is filed: small letters without accents; other characters as they are.
std::string folded(const std::string& utf8) {
  std::string filed;
  size_t position = 0;
  while (position < utf8.size()) {
    const char32_t c = nextUtf8Character(utf8, position);
    if (c < 0x80) {
      filed += static_cast<char>(std::tolower(static_cast<int>(c)));
      continue;
    }
    if (c >= 0xC0 && c <= 0xFF) {
      filed += kLatin1Letters[c - 0xC0];
      continue;
    }
    const char* other = nullptr;
    for (const FoldedLetter& letter : kOtherLetters) other = letter.letter == c ? letter.folded : other;
    if (other != nullptr) {
      filed += other;
    } else {
      appendUtf8(filed, c);
    }
  }
  return filed;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at `at`, without the zeros before it, and `at` moved past the run.
std::string_view numberAt(std::string_view text, size_t& at) {
  while (at < text.size() && text[at] == '0' && at + 1 < text.size() && isDigit(text[at + 1])) ++at;
  const size_t start = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

// Negative, zero or positive as `a` files before, with or after `b`, numbers by their value.
int compareFiled(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      const std::string_view x = numberAt(a, i);
      const std::string_view y = numberAt(b, j);
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int digits = x.compare(y); digits != 0) return digits;
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
    ++i;
    ++j;
  }
  return (i < a.size()) - (j < b.size());
}

}  // namespace

bool comesBeforeInClassList(const std::string& a, const std::string& b) {
  const int filed = compareFiled(folded(a), folded(b));
  return filed != 0 ? filed < 0 : a < b;
}

bool sameNameInClassList(const std::string& a, const std::string& b) { return compareFiled(folded(a), folded(b)) == 0; }

}  // namespace zorvi
