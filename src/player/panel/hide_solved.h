// "Cacher" on the panel: the moves of card controls that the game asks for.
#pragma once

#include <windows.h>

#include <vector>

#include "core/panel/card_hiding.h"
#include "player/player.h"

namespace zorvi {

// Shows, hides or moves the controls of one card; a card shown again shows its reward label
// only as `rewardLabelShown` says.
void shiftCard(const QuizState& quiz, HWND panel, const CardShift& shift, bool rewardLabelShown);

// Makes the moves on the recorded question panel, then re-sets its scroll bars. Before the panel
// is recorded nothing moves.
void showCardShifts(const Player& player, const std::vector<CardShift>& shifts);

}  // namespace zorvi
