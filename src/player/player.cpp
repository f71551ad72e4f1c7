#include "player/player.h"

namespace zorvi {

Player& playerOf(HWND window) {
  return *reinterpret_cast<Player*>(GetWindowLongPtrA(GetAncestor(window, GA_ROOT), GWLP_USERDATA));
}

void attachPlayer(HWND mainWindow, Player* player) {
  SetWindowLongPtrA(mainWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(player));
}

}  // namespace zorvi
