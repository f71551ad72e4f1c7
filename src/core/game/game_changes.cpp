/*
 * Gives verdict colours and card moves the fixed words that the JSON writers send, so a changed
 * string here changes what the page reads.
 */
#include "core/game/game_changes.h"

namespace zorvi {

const char* verdictColourName(VerdictColour colour) {
  switch (colour) {
    case VerdictColour::green: return "green";
    case VerdictColour::red: return "red";
    case VerdictColour::orange: return "orange";
    case VerdictColour::gold: return "gold";
    case VerdictColour::systemDefault: break;
  }
  return "default";
}

const char* cardShiftName(CardShiftKind kind) {
  switch (kind) {
    case CardShiftKind::hide: return "hide";
    case CardShiftKind::lift: return "lift";
    case CardShiftKind::show: return "show";
    case CardShiftKind::showCollapsedRow: return "showCollapsedRow";
    case CardShiftKind::lower: return "lower";
  }
  // Reached only by a value outside the five cases.
  return "";
}

}  // namespace zorvi
