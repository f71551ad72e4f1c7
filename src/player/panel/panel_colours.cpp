#include "player/panel/panel_colours.h"

#include "core/answers/field_map.h"
#include "core/panel/card_geometry.h"
#include "core/panel/colour_rules.h"
#include "core/panel/control_ids.h"
#include "player/panel/media.h"

namespace zorvi {

namespace {

HBRUSH greenBrush = nullptr;

INT_PTR brushResult(HBRUSH brush) { return reinterpret_cast<INT_PTR>(brush); }

INT_PTR backgroundLabelBrush(const QuizState& quiz, HDC context) {
  SetBkMode(context, TRANSPARENT);
  const bool black = blackTextOn(quiz.backgroundRed, quiz.backgroundGreen);
  SetTextColor(context, black ? RGB(0, 0, 0) : RGB(255, 255, 255));
  return brushResult(quiz.backgroundBrush);
}

// Verdicts and question texts are written straight onto their brush, not on a box of the
// context's own background colour; the text colour stays the context's.
INT_PTR verdictBrush(const QuizState& quiz, HDC context, HWND control) {
  const int field = GetWindowLongA(control, GWL_ID) - kVerdictLabelBase;
  const VerdictColour colour = verdictColourOf(quiz.game->verdict(field));
  if (colour != VerdictColour::systemDefault) SetBkMode(context, TRANSPARENT);
  switch (colour) {
    case VerdictColour::green: return brushResult(greenBrush);
    case VerdictColour::red: return brushResult(quiz.brushRed);
    case VerdictColour::orange: return brushResult(quiz.brushOrange);
    case VerdictColour::gold: return brushResult(quiz.brushGold);
    case VerdictColour::systemDefault: return 0;
  }
  return 0;
}

// Picture boxes keep no bitmap of their own: the bitmaps handed to them are the panel's.
void releaseCardPictures(const QuizState& quiz, HWND panel) {
  if (quiz.layout != kLayoutPictures) return;
  const int count = panelQuestionCount(quiz);
  for (int j = 1; j <= count; ++j) {
    HWND box = GetDlgItem(panel, kPictureBoxBase + j);
    if (box == nullptr) continue;
    auto shown = reinterpret_cast<HBITMAP>(SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, 0));
    if (shown != nullptr) DeleteObject(shown);
  }
}

}  // namespace

void createGreenBrush() {
  if (greenBrush != nullptr) DeleteObject(greenBrush);
  greenBrush = CreateSolidBrush(RGB(0, 255, 0));
}

INT_PTR onPanelCtlColorDlg(const QuizState& quiz) { return brushResult(quiz.backgroundBrush); }

INT_PTR onPanelCtlColorStatic(const QuizState& quiz, HDC context, HWND control) {
  // One slot per answer of every question, whether or not the layout gives it a field.
  const int fieldCount = answersFileLineCount(quiz);
  switch (staticColourOf(GetWindowLongA(control, GWL_ID), fieldCount)) {
    case StaticColour::background: return backgroundLabelBrush(quiz, context);
    case StaticColour::verdict: return verdictBrush(quiz, context, control);
    case StaticColour::questionText:
      SetBkMode(context, TRANSPARENT);
      return brushResult(quiz.brushPaleYellow);
    case StaticColour::systemDefault: return 0;
  }
  return 0;
}

void onPanelClose() { deleteMediaFile(); }

void onPanelDestroy(const QuizState& quiz, HWND panel) {
  DeleteObject(greenBrush);
  greenBrush = nullptr;
  releaseCardPictures(quiz, panel);
  deleteMediaFile();
}

}  // namespace zorvi
