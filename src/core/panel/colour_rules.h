// The text colour on the quiz's background, by two rules. The .exe draws by its fixed rule, red or
// green above 69, so that a quiz looks the same in every copy of the player (on the default
// blue-grey, RGB(90, 95, 150), it writes black). The page has no player's pixels to match: it takes
// whichever of black and white contrasts more with the background (WCAG's contrast ratio), which
// on that same blue-grey is white, the more readable for pupils.
#pragma once

#include <cstdint>

namespace zorvi {

// The .exe's rule: black text on a background whose red or green part is above 69, white otherwise.
bool blackTextOn(uint8_t red, uint8_t green);

// The page's rule: black text when black contrasts at least as much as white with the background.
bool blackTextOnPage(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace zorvi
