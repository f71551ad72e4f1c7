// Sound and video cards: one hosted media player control per card, temporary media files.
#pragma once

#include <windows.h>

#include "player/player.h"

namespace zorvi {

// Loads the control-hosting library and initialises COM, in the media layouts only.
void initMedia(Player& player);
// Releases the players, COM and the library once the windows are gone, in the media layouts only.
void shutdownMedia(Player& player);

// Creates and attaches the player of card q (from 0) inside `host`; false stops construction.
bool createPlayer(HWND host, int questionIndex);

// Play (6001..6096) and stop (7001..7096) buttons; anything else is ignored.
void onMediaCommand(Player& player, WPARAM command);

// Deletes the temporary files this run wrote (when the panel closes); one still in use stays.
void deleteMediaFile(Player& player);

}  // namespace zorvi
