// Code page 1252, the single-byte character set of every text the player shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvi {

struct Cp1252Conversion {
  std::string text;           // the 1252 bytes; complete only when ok
  bool ok = true;
  size_t failedIndex = 0;     // index, in characters from 0, of the first character 1252 lacks
  char32_t failedCharacter = 0;  // that character (U+FFFD for a malformed UTF-8 sequence)
};

// Converts UTF-8 to code page 1252 and stops at the first character that 1252 cannot hold.
// The five bytes that 1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1
// controls of the same number, as Windows maps them, so that every byte converts both ways.
Cp1252Conversion utf8ToCp1252(std::string_view utf8);

// Converts code page 1252 to UTF-8; every byte has a character.
std::string cp1252ToUtf8(std::string_view text);

// Reads the character at `position` and moves past it; a malformed sequence gives U+FFFD and
// moves one byte.
char32_t nextUtf8Character(std::string_view utf8, size_t& position);

// Appends the UTF-8 form of one character.
void appendUtf8(std::string& out, char32_t character);

// "U+0151 'ő'": how messages name a character.
std::string describeCharacter(char32_t character);

}  // namespace zorvi
