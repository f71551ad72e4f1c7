#include "player/panel/card_pictures.h"

#include "core/content/quiz_model.h"
#include "core/panel/control_ids.h"

namespace zorvi {

namespace {

// By question j from 1. One panel a process, like the queue of pictures still to come.
ScopedBitmap shownPictures[kMaxQuestions + 1];

}  // namespace

void showCardPicture(HWND box, int j, ScopedBitmap picture) {
  if (box == nullptr || !picture || j < 1 || j > kMaxQuestions) return;
  SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.get()));
  shownPictures[j] = std::move(picture);
}

void releaseCardPictures(HWND panel) {
  for (int j = 1; j <= kMaxQuestions; ++j) {
    if (!shownPictures[j]) continue;
    HWND box = GetDlgItem(panel, kPictureBoxBase + j);
    if (box != nullptr) SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, 0);
    shownPictures[j].reset();
  }
}

}  // namespace zorvi
