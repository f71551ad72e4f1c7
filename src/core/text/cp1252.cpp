/*
 * Converts between UTF-8 and code page 1252 through one 32-entry table, indexed to turn a byte
 * into a character and searched to turn a character into a byte. Conversion to 1252 decodes one
 * character at a time and stops at the first that has no byte; the other direction cannot fail.
 * The decoder's only state is the caller's position, so callers loop until it reaches the end.
 */
#include "core/text/cp1252.h"

#include <cstdint>
#include <cstdio>

namespace zorvi {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Characters of bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t characterOfByte(uint8_t byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

// The byte of a character, or -1 when 1252 has none.
int byteOfCharacter(char32_t character) {
  // Characters 0x80 to 0x9F go on to the table search: U+0081 is found in its own slot, but U+0080
  // is not, because that slot holds U+20AC.
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<int>(character);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == character) return 0x80 + i;
  }
  return -1;
}

}  // namespace

// Needs position below the size, as the lead byte is read unchecked. Every path moves position
// forward, so a loop over the text ends.
char32_t nextUtf8Character(std::string_view utf8, size_t& position) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
  const uint8_t lead = byte(position);
  int length = 0;
  char32_t character = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    ++position;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // A value below smallest fits a shorter form: C1 81 would give 0x41, which one byte already
    // holds.
    length = 2, character = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, character = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, character = lead & 0x07, smallest = 0x10000;
  } else {
    ++position;
    return kReplacementCharacter;
  }
  if (position + length > utf8.size()) {
    ++position;
    return kReplacementCharacter;
  }
  for (int i = 1; i < length; ++i) {
    const uint8_t continuation = byte(position + i);
    // Moving one byte keeps what follows: C3 41 gives U+FFFD, then 'A'.
    if ((continuation & 0xC0) != 0x80) {
      ++position;
      return kReplacementCharacter;
    }
    // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    character = (character << 6) | (continuation & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are malformed, not characters.
  if (character < smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    ++position;
    return kReplacementCharacter;
  }
  position += length;
  return character;
}

void appendUtf8(std::string& out, char32_t character) {
  const auto put = [&](uint32_t value) { out.push_back(static_cast<char>(value)); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    // U+00E9 becomes C3 A9.
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
}

Cp1252Conversion utf8ToCp1252(std::string_view utf8) {
  Cp1252Conversion result;
  // Enough for any input, since each character takes at least one UTF-8 byte and gives one byte
  // here.
  result.text.reserve(utf8.size());
  size_t position = 0;
  // index counts characters while position counts bytes, so a failure right after "é" has index 1
  // at byte 2.
  for (size_t index = 0; position < utf8.size(); ++index) {
    const char32_t character = nextUtf8Character(utf8, position);
    const int byte = byteOfCharacter(character);  // U+FFFD, a malformed sequence, has none
    if (byte < 0) {
      result.ok = false;
      result.failedIndex = index;
      result.failedCharacter = character;
      return result;
    }
    result.text.push_back(static_cast<char>(byte));
  }
  return result;
}

std::string cp1252ToUtf8(std::string_view text) {
  std::string utf8;
  // Only an estimate: byte 0x80 alone becomes three bytes, and the string grows if needed.
  utf8.reserve(text.size() * 2);
  for (const char byte : text) appendUtf8(utf8, characterOfByte(static_cast<uint8_t>(byte)));
  return utf8;
}

std::string describeCharacter(char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string description = code;
  // Control characters would garble the message; show only the code for them.
  if (character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0)) {
    description += " '";
    appendUtf8(description, character);
    description += "'";
  }
  return description;
}

}  // namespace zorvi
