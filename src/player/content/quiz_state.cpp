/*
 * Creates the fonts and brushes that depend on no window as soon as the record exists, and remakes
 * the background brush when its colour changes.
 */
#include "player/content/quiz_state.h"

namespace zorvi {

namespace {

ScopedFont createFont(LONG height, LONG weight, BYTE italic, const char* face) {
  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWeight = weight;
  description.lfItalic = italic;
  copyText(description.lfFaceName, sizeof description.lfFaceName, face);
  return ScopedFont(CreateFontIndirectA(&description));
}

}  // namespace

QuizState::QuizState() {
  // A positive height asks for a cell 25 units high; the negative one below asks for characters 15
  // high, without the internal leading.
  scoreFont = createFont(25, FW_NORMAL, 0, "Arial");
  titleFont = createFont(-15, FW_BOLD, 1, "");
  backgroundBrush.reset(CreateSolidBrush(RGB(backgroundRed, backgroundGreen, backgroundBlue)));
  brushRed.reset(CreateSolidBrush(RGB(255, 0, 0)));
  brushOrange.reset(CreateSolidBrush(RGB(255, 100, 0)));
  brushGold.reset(CreateSolidBrush(RGB(255, 203, 38)));
  brushPaleYellow.reset(CreateSolidBrush(RGB(255, 255, 192)));
}

void refreshBackgroundBrush(QuizState& quiz) {
  quiz.backgroundBrush.reset(CreateSolidBrush(RGB(quiz.backgroundRed, quiz.backgroundGreen, quiz.backgroundBlue)));
}

}  // namespace zorvi
