#include "core/panel/colour_rules.h"

#include "core/panel/control_ids.h"

namespace zorvi {

namespace {

// Number labels are looked for in a range wider than the cards use; it costs nothing.
constexpr int kNumberLabelSlack = 240;
constexpr uint8_t kDarkLimit = 69;

bool within(int id, int first, int last) { return id >= first && id <= last; }

}  // namespace

StaticColour staticColourOf(int controlId, int fieldCount) {
  if (within(controlId, kNumberLabelBase, kNumberLabelBase + kNumberLabelSlack + fieldCount) ||
      controlId == kCaptionLabel || within(controlId, kCodeLabelBase + 1, kCodeLabelBase + fieldCount)) {
    return StaticColour::background;
  }
  if (within(controlId, kVerdictLabelBase + 1, kVerdictLabelBase + fieldCount)) return StaticColour::verdict;
  if (controlId == kQuestionLabel) return StaticColour::questionText;
  return StaticColour::systemDefault;
}

bool blackTextOn(uint8_t red, uint8_t green) { return red > kDarkLimit || green > kDarkLimit; }

}  // namespace zorvi
