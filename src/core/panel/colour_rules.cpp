#include "core/panel/colour_rules.h"

namespace zorvi {

namespace {

constexpr uint8_t kDarkLimit = 69;

}  // namespace

bool blackTextOn(uint8_t red, uint8_t green) { return red > kDarkLimit || green > kDarkLimit; }

}  // namespace zorvi
