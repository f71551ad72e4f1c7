#include "player/panel/control_colours.h"

#include "player/control_ids.h"

namespace zorvi {

namespace {

// Number labels are looked for in a range wider than the cards use; it costs nothing.
constexpr int kNumberLabelSlack = 240;

bool within(int id, int first, int last) { return id >= first && id <= last; }

}  // namespace

StaticColour staticColourOf(int controlId, int fieldCount) {
  if (within(controlId, kNumberLabelBase, kNumberLabelBase + kNumberLabelSlack + fieldCount) ||
      controlId == kCaptionLabel || within(controlId, kRewardLabelBase + 1, kRewardLabelBase + fieldCount)) {
    return StaticColour::background;
  }
  if (within(controlId, kVerdictLabelBase + 1, kVerdictLabelBase + fieldCount)) return StaticColour::verdict;
  if (controlId == kQuestionLabel) return StaticColour::questionText;
  return StaticColour::systemDefault;
}

}  // namespace zorvi
