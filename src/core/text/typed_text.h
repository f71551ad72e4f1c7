// What an answer field holds when a player types a text into it: the player's fields are code
// page 1252 edit controls, so a front end that receives Unicode (a browser) converts it as
// Windows does, and keeps as many characters as the field accepts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text/cp1252.h"

namespace zorvi {

// The code page 1252 byte Windows makes of one character: its own byte where 1252 has it, a
// close one where Windows approximates it ("Ā" gives "A", "∞" gives "8"), else '?'.
char cp1252BestFit(char32_t character);

// UTF-8 as typed, converted character by character and cut to the field's 55 characters. A
// malformed sequence, like a character beyond U+FFFF, becomes one '?'.
std::string typedTextFromUtf8(std::string_view utf8);

// The same from UTF-16; a surrogate pair is one character, a lone surrogate one '?'.
std::string typedTextFromUtf16(std::u16string_view utf16);

// A whole text of several lines, as the fields' texts were before they left as UTF-8: converted
// character by character, never cut.
std::string cp1252FromUtf8(std::string_view utf8);

}  // namespace zorvi
