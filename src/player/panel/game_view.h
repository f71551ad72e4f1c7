// The question panel as a view of the game: it shows what each step of the QuizGame changed, and
// never reads the game's state back from its controls.
#pragma once

#include <windows.h>

#include "core/game/game_changes.h"
#include "player/player.h"

namespace zorvi {

// Shows on `panel` what one step changed: verdicts, reward labels and pictures, the header's
// score and code, and the "Cacher" moves with the content's height and the scroll bars of the
// recorded question panel.
void showGameChanges(Player& player, HWND panel, const GameChanges& changes);

}  // namespace zorvi
