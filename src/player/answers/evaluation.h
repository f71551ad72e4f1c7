// Judging one answer field: the game judges the text it holds, the panel shows what changed.
#pragma once

#include <windows.h>

#include "player/player.h"

namespace zorvi {

// Judges answer field `fieldId` (4000 + f) of `panel` with the text the player left in it. A
// text changed since the answers file was last written is then saved.
void evaluateAnswer(Player& player, HWND panel, int fieldId);

}  // namespace zorvi
