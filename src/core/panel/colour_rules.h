// The colours the question panel's rules choose: a verdict label's colour, told from its verdict,
// and the text colour on the quiz's background.
#pragma once

#include <cstdint>

namespace zorvi {

enum class VerdictColour { systemDefault, green, red, orange, gold };

// "BRAVO" green, "FAUX" red, "Anagramme" orange, "?" the default colours, every near miss gold.
VerdictColour verdictColourOf(const char* verdictText);

// Black text on a background whose red or green part is above 69, white text otherwise.
bool blackTextOn(uint8_t red, uint8_t green);

}  // namespace zorvi
