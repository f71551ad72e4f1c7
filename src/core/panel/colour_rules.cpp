#include "core/panel/colour_rules.h"

#include <cmath>

namespace zorvi {

namespace {

constexpr uint8_t kDarkLimit = 69;

// One channel of the sRGB colour as light, as WCAG's relative luminance takes it.
double linearLight(uint8_t channel) {
  const double value = channel / 255.0;
  return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

// Blue plays no part: red and green both at 69 give white text, either at 70 gives black.
bool blackTextOn(uint8_t red, uint8_t green) { return red > kDarkLimit || green > kDarkLimit; }

bool blackTextOnPage(uint8_t red, uint8_t green, uint8_t blue) {
  const double luminance = 0.2126 * linearLight(red) + 0.7152 * linearLight(green) + 0.0722 * linearLight(blue);
  // Contrast ratios with black (luminance 0) and with white (luminance 1).
  return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05);
}

}  // namespace zorvi
