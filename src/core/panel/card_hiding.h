// The passes behind "Cacher" in the picture-card layout: which cards hide, which rows collapse and
// how far the cards below them move, and how everything comes back. The passes keep cardState and
// contentHeight; the moves themselves are handed to a CardShifter.
#pragma once

#include "core/content/quiz_model.h"

namespace zorvi {

// cardState values, per question j from 1.
constexpr int32_t kCardShown = 0;
constexpr int32_t kCardHidden = 1;
constexpr int32_t kCardCollapsedRow = 2;  // hidden, and the third card of a row hidden whole

enum class CardShiftKind {
  hide = 1,             // hide picture and reward label, lift the fields into the picture's place
  lift = 2,             // move a whole card up: a row above it collapsed
  show = 3,             // undo hide
  showCollapsedRow = 4, // undo hide for the card that marked its row's collapse
  lower = 5,            // undo lift
};

struct CardShift {
  CardShiftKind kind;
  int amount;
  int sign;      // -1 up, +1 down
  int question;  // j from 1
};

using CardShifter = void (*)(void* context, const CardShift& shift);

// Hides every solved card still shown and collapses the full rows whose three cards are hidden.
void hideSolvedCards(QuizModel& quiz, CardShifter shifter, void* context);

// Brings every hidden card and collapsed row back to its constructed place.
void restoreHiddenCards(QuizModel& quiz, CardShifter shifter, void* context);

}  // namespace zorvi
