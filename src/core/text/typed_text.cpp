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

constexpr BestFit kBestFit[] = {
#include "core/text/best_fit_1252.inc"
};

constexpr char kDefaultCharacter = '?';
constexpr char32_t kMalformed = 0xFFFFFFFF;  // no character: converts to '?'

// Where a field is full, the rest of the text is refused.
bool full(const std::string& text) { return text.size() >= static_cast<size_t>(kAnswerFieldLength); }

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character at `at`, which moves past it; a malformed sequence is one byte long.
char32_t nextCharacter(std::string_view utf8, size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t character = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 1;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 2;
    character = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 3;
    character = lead & 0x07;
  } else {
    return kMalformed;
  }
  const size_t start = at;
  for (int k = 0; k < length; ++k) {
    if (at >= utf8.size() || !isContinuation(static_cast<unsigned char>(utf8[at]))) {
      at = start;
      return kMalformed;
    }
    character = (character << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (character < smallest[length] || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) {
    at = start;
    return kMalformed;
  }
  return character;
}

// Bytes 0x80 to 0x9F; the rest of 1252 is Latin-1.
constexpr char16_t kWindowsRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

char cp1252BestFit(char32_t character) {
  if (character < 0x80) return static_cast<char>(character);
  if (character > 0xFFFF) return kDefaultCharacter;
  const auto found = std::lower_bound(std::begin(kBestFit), std::end(kBestFit), character,
                                      [](const BestFit& entry, char32_t c) { return entry.character < c; });
  if (found == std::end(kBestFit) || found->character != character) return kDefaultCharacter;
  return static_cast<char>(found->byte);
}

std::string typedTextFromUtf8(std::string_view utf8) {
  std::string text;
  size_t at = 0;
  while (at < utf8.size() && !full(text)) text += cp1252BestFit(nextCharacter(utf8, at));
  return text;
}

std::string cp1252FromUtf8(std::string_view utf8) {
  std::string text;
  size_t at = 0;
  while (at < utf8.size()) text += cp1252BestFit(nextCharacter(utf8, at));
  return text;
}

std::string typedTextFromUtf16(std::u16string_view utf16) {
  std::string text;
  for (size_t at = 0; at < utf16.size() && !full(text); ++at) {
    char32_t character = utf16[at];
    if (isHighSurrogate(utf16[at]) && at + 1 < utf16.size() && isLowSurrogate(utf16[at + 1])) {
      character = 0x10000 + ((character - 0xD800) << 10) + (utf16[++at] - 0xDC00);
    } else if (isHighSurrogate(utf16[at]) || isLowSurrogate(utf16[at])) {
      character = kMalformed;
    }
    text += cp1252BestFit(character);
  }
  return text;
}

std::string utf8FromCp1252(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    appendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kWindowsRange[byte - 0x80] : byte);
  }
  return out;
}

}  // namespace zorvi
