// The passes behind "Cacher" in the picture-card layout: which cards hide, which rows collapse and
// how far the cards below them move, and how everything comes back. Each pass keeps the card
// states and the content's height in a CardHiding and returns the moves, in the order to make them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/content/quiz_model.h"

namespace zorvi {

// cardState values, per question j from 1.
constexpr int32_t kCardShown = 0;
constexpr int32_t kCardHidden = 1;
constexpr int32_t kCardCollapsedRow = 2;  // hidden, and the third card of a row hidden whole

// What "Cacher" works on: the heights of the picture rows and of the whole content, as the front
// end laid them out, and the state of every card.
struct CardHiding {
  int32_t rowHeights[kMaxCardRows] = {};  // per row of three cards, from 0: its tallest picture
  int32_t contentHeight = 0;              // less what collapsed rows take away
  // Indexed by the question number j from 1, hence one slot more than questions.
  int32_t cardState[kMaxQuestions + 1] = {};
};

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

// Hides every solved card still shown (`solved` by question j from 1) and collapses the full rows
// whose three cards are hidden.
std::vector<CardShift> hideSolvedCards(const QuizModel& quiz, const std::vector<bool>& solved, CardHiding& cards);

// Brings every hidden card and collapsed row back to its constructed place.
std::vector<CardShift> restoreHiddenCards(const QuizModel& quiz, CardHiding& cards);

}  // namespace zorvi
