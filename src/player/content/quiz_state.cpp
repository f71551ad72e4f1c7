#include "player/content/quiz_state.h"

namespace zorvi {

QuizState* currentQuiz = nullptr;

namespace {

HFONT createFont(LONG height, LONG weight, BYTE italic, const char* face) {
  LOGFONTA description{};
  description.lfHeight = height;
  description.lfWeight = weight;
  description.lfItalic = italic;
  copyText(description.lfFaceName, sizeof description.lfFaceName, face);
  return CreateFontIndirectA(&description);
}

}  // namespace

QuizState::QuizState() {
  scoreFont = createFont(25, FW_NORMAL, 0, "Arial");
  titleFont = createFont(-15, FW_BOLD, 1, "");
  backgroundBrush = CreateSolidBrush(RGB(backgroundRed, backgroundGreen, backgroundBlue));
  brushRed = CreateSolidBrush(RGB(255, 0, 0));
  brushOrange = CreateSolidBrush(RGB(255, 100, 0));
  brushGold = CreateSolidBrush(RGB(255, 203, 38));
  brushPaleYellow = CreateSolidBrush(RGB(255, 255, 192));
}

QuizState::~QuizState() {
  DeleteObject(backgroundBrush);
  DeleteObject(brushRed);
  DeleteObject(brushOrange);
  DeleteObject(brushGold);
  DeleteObject(brushPaleYellow);
  DeleteObject(titleFont);
  DeleteObject(questionFont);
  DeleteObject(scoreFont);
  // The question list is a member and deletes its nodes after this body.
}

void refreshBackgroundBrush(QuizState& quiz) {
  HBRUSH brush = CreateSolidBrush(RGB(quiz.backgroundRed, quiz.backgroundGreen, quiz.backgroundBlue));
  DeleteObject(quiz.backgroundBrush);
  quiz.backgroundBrush = brush;
}

}  // namespace zorvi
