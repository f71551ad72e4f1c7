/*
 * Puts bitmaps into the picture boxes and keeps their handles in the panel's state, one slot per
 * question from 1. Reward pictures go through showCardPicture too, so a box and its slot change
 * together.
 */
#include "player/panel/card_pictures.h"

#include "core/panel/card_geometry.h"
#include "core/quiz_facts.h"
#include "player/control_ids.h"
#include "player/pictures/picture_loader.h"
#include "player/player.h"

namespace zorvi {

void showCardPicture(HWND box, int j, ScopedBitmap picture) {
  if (box == nullptr || !picture || j < 1 || j > kMaxQuestions) return;
  SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.get()));
  // Comes after the box has the new bitmap: the assignment lets go of the old one, which the box
  // must no longer show.
  playerOf(box).panel.pictures.shown[j] = std::move(picture);
}

void showRewardPicture(HWND box, int j) {
  if (box == nullptr) return;
  showCardPicture(box, j, loadPicture(box, GetModuleHandleA(nullptr), kRewardPictureResourceBase + j, kMediaResourceType,
                                      kCardWidth, kCardWidth));
}

void releaseCardPictures(HWND panel) {
  ScopedBitmap* shown = playerOf(panel).panel.pictures.shown;
  for (int j = 1; j <= kMaxQuestions; ++j) {
    if (!shown[j]) continue;
    HWND box = GetDlgItem(panel, kPictureBoxBase + j);
    if (box != nullptr) SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, 0);
    shown[j].reset();
  }
}

}  // namespace zorvi
