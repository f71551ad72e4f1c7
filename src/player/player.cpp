/*
 * Keeps the Player's address in the main window's user data and finds it again from any window
 * below. attachPlayer has to run before playerOf, which dereferences the stored address; the
 * record must outlive those calls.
 */
#include "player/player.h"

#include <wmp.h>

#include "player/panel/panel_builder.h"

namespace zorvi {

Player::Player() = default;
Player::~Player() = default;

Player& playerOf(HWND window) {
  return *reinterpret_cast<Player*>(GetWindowLongPtrA(GetAncestor(window, GA_ROOT), GWLP_USERDATA));
}

int showPlayerMessage(HWND window, const char* text, const char* caption, UINT style) {
  return MessageBoxA(window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr, text, caption, style);
}

void attachPlayer(HWND mainWindow, Player* player) {
  SetWindowLongPtrA(mainWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(player));
}

}  // namespace zorvi
