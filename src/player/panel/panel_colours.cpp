/*
 * Chooses the colours of the question panel and its static controls, and cleans up when the panel
 * goes. A control's identifier decides its kind; for a verdict label the game's current verdict
 * then decides the brush. The brushes returned stay owned by the player and quiz state, so they
 * have to outlive the painting.
 */
#include "player/panel/panel_colours.h"

#include "core/answers/field_map.h"
#include "core/panel/card_geometry.h"
#include "core/answers/verdict.h"
#include "core/panel/colour_rules.h"
#include "player/control_ids.h"
#include "player/panel/card_pictures.h"
#include "player/panel/control_colours.h"
#include "player/panel/media.h"

namespace zorvi {

namespace {

// A dialog procedure returns the brush itself for the colour messages, and 0 leaves the colours to
// the dialog.
INT_PTR brushResult(HBRUSH brush) { return reinterpret_cast<INT_PTR>(brush); }

INT_PTR backgroundLabelBrush(const QuizState& quiz, HDC context) {
  SetBkMode(context, TRANSPARENT);
  // The choice between black and white rests on the red and green parts alone.
  const bool black = blackTextOn(quiz.backgroundRed, quiz.backgroundGreen);
  SetTextColor(context, black ? RGB(0, 0, 0) : RGB(255, 255, 255));
  return brushResult(quiz.backgroundBrush.get());
}

// Verdicts and question texts are written straight onto their brush, not on a box of the
// context's own background colour; the text colour stays the context's.
INT_PTR verdictBrush(const Player& player, HDC context, HWND control) {
  const QuizState& quiz = player.quiz;
  // Undoes the numbering given when the label was made: base + 5 is the verdict of field 5.
  const int field = GetWindowLongA(control, GWL_ID) - kVerdictLabelBase;
  const VerdictColour colour = verdictColour(quiz.game->verdict(field));
  // Left alone for the default colour, since the dialog then sets up the context itself.
  if (colour != VerdictColour::systemDefault) SetBkMode(context, TRANSPARENT);
  switch (colour) {
    case VerdictColour::green: return brushResult(player.panel.greenBrush.get());
    case VerdictColour::red: return brushResult(quiz.brushRed.get());
    case VerdictColour::orange: return brushResult(quiz.brushOrange.get());
    case VerdictColour::gold: return brushResult(quiz.brushGold.get());
    case VerdictColour::systemDefault: return 0;
  }
  return 0;
}

}  // namespace

// Has to run before a green verdict is painted; until then the brush is null, which reads as the
// default.
void createGreenBrush(Player& player) { player.panel.greenBrush.reset(CreateSolidBrush(RGB(0, 255, 0))); }

INT_PTR onPanelCtlColorDlg(const Player& player) { return brushResult(player.quiz.backgroundBrush.get()); }

INT_PTR onPanelCtlColorStatic(const Player& player, HDC context, HWND control) {
  const QuizState& quiz = player.quiz;
  // One slot per answer of every question, whether or not the layout gives it a field.
  const int fieldCount = answersFileLineCount(quiz);
  switch (staticColourOf(GetWindowLongA(control, GWL_ID), fieldCount)) {
    case StaticColour::background: return backgroundLabelBrush(quiz, context);
    case StaticColour::verdict: return verdictBrush(player, context, control);
    case StaticColour::questionText:
      SetBkMode(context, TRANSPARENT);
      return brushResult(quiz.brushPaleYellow.get());
    case StaticColour::systemDefault: return 0;
  }
  return 0;
}

void onPanelClose(Player& player) { deleteMediaFile(player); }

void onPanelDestroy(Player& player, HWND panel) {
  player.panel.greenBrush.reset();
  releaseCardPictures(panel);
  // Tried again here, as a file still in use when the panel closed has stayed listed.
  deleteMediaFile(player);
}

}  // namespace zorvi
