// The text colour on the quiz's background.
#pragma once

#include <cstdint>

namespace zorvi {

// Black text on a background whose red or green part is above 69, white text otherwise.
bool blackTextOn(uint8_t red, uint8_t green);

}  // namespace zorvi
