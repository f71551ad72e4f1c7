/*
 * Converts Unicode to code page 1252 without failing: a character the best-fit table lacks becomes
 * '?'. UTF-8 and UTF-16 input differ only in how characters are read; both then use the same
 * lookup, which gives one byte per character. Typed text stops at the field's length, while
 * cp1252FromUtf8 converts everything.
 */
#include "core/text/typed_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/quiz_facts.h"

namespace zorvi {

namespace {

struct BestFit {
  uint16_t character;
  uint8_t byte;
};

// Entries must ascend by character, because the lookup is a binary search.
constexpr BestFit kBestFit[] = {
#include "core/text/best_fit_1252.inc"
};

constexpr char kDefaultCharacter = '?';
constexpr char32_t kLoneSurrogate = 0xFFFFFFFF;  // no character: converts to '?'

// Where a field is full, the rest of the text is refused.
bool full(const std::string& text) { return text.size() >= static_cast<size_t>(kAnswerFieldLength); }

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

char cp1252BestFit(char32_t character) {
  if (character < 0x80) return static_cast<char>(character);
  // Table keys have 16 bits; kLoneSurrogate also ends here.
  if (character > 0xFFFF) return kDefaultCharacter;
  const auto found = std::lower_bound(std::begin(kBestFit), std::end(kBestFit), character,
                                      [](const BestFit& entry, char32_t c) { return entry.character < c; });
  // The search gives the first entry not below the character, which may be a different one.
  if (found == std::end(kBestFit) || found->character != character) return kDefaultCharacter;
  return static_cast<char>(found->byte);
}

std::string typedTextFromUtf8(std::string_view utf8) {
  std::string text;
  size_t at = 0;
  while (at < utf8.size() && !full(text)) text += cp1252BestFit(nextUtf8Character(utf8, at));
  return text;
}

std::string cp1252FromUtf8(std::string_view utf8) {
  std::string text;
  size_t at = 0;
  while (at < utf8.size()) text += cp1252BestFit(nextUtf8Character(utf8, at));
  return text;
}

std::string typedTextFromUtf16(std::u16string_view utf16) {
  std::string text;
  for (size_t at = 0; at < utf16.size() && !full(text); ++at) {
    char32_t character = utf16[at];
    if (isHighSurrogate(utf16[at]) && at + 1 < utf16.size() && isLowSurrogate(utf16[at + 1])) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Advancing at here consumes the low
      // half, so the loop does not read it again.
      character = 0x10000 + ((character - 0xD800) << 10) + (utf16[++at] - 0xDC00);
    } else if (isHighSurrogate(utf16[at]) || isLowSurrogate(utf16[at])) {
      character = kLoneSurrogate;
    }
    text += cp1252BestFit(character);
  }
  return text;
}

}  // namespace zorvi
