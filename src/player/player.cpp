/*
 * Keeps the record's address in the root window's user data; playerOf dereferences it unchecked,
 * so attachPlayer must have run first.
 */
#include "player/player.h"

#include <wmp.h>

namespace zorvi {

Player::Player() = default;
Player::~Player() = default;

Player& playerOf(HWND window) {
  return *reinterpret_cast<Player*>(GetWindowLongPtrA(GetAncestor(window, GA_ROOT), GWLP_USERDATA));
}

void attachPlayer(HWND mainWindow, Player* player) {
  SetWindowLongPtrA(mainWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(player));
}

}  // namespace zorvi
