#include "core/panel/colour_rules.h"

#include <cstring>

#include "core/answers/verdict.h"

namespace zorvi {

namespace {

constexpr uint8_t kDarkLimit = 69;

}  // namespace

VerdictColour verdictColourOf(const char* verdictText) {
  if (std::strcmp(verdictText, kVerdictAnagram) == 0) return VerdictColour::orange;
  if (std::strcmp(verdictText, kVerdictRight) == 0) return VerdictColour::green;
  if (std::strcmp(verdictText, kVerdictWrong) == 0) return VerdictColour::red;
  if (std::strcmp(verdictText, kVerdictEmpty) == 0) return VerdictColour::systemDefault;
  return VerdictColour::gold;
}

bool blackTextOn(uint8_t red, uint8_t green) { return red > kDarkLimit || green > kDarkLimit; }

}  // namespace zorvi
