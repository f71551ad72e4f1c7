/*
 * Queues card pictures in the panel's state and loads one per call, so that the caller can handle
 * messages between two pictures. An entry leaves the queue before its picture is loaded, so one
 * that fails to load is not tried again and repeated calls come to an end.
 */
#include "player/panel/deferred_pictures.h"

#include "core/content/quiz_model.h"
#include "core/panel/card_geometry.h"
#include "core/quiz_facts.h"
#include "player/control_ids.h"
#include "player/panel/card_pictures.h"
#include "player/pictures/picture_loader.h"
#include "player/player.h"

namespace zorvi {

namespace {

using WaitingPicture = CardPictures::Waiting;

bool inView(HWND panel, HWND box) {
  if (!IsWindowVisible(box)) return false;  // hidden by "Cacher"
  RECT view;
  RECT place;
  RECT overlap;
  GetClientRect(panel, &view);
  GetWindowRect(box, &place);
  // Window rectangles are in screen coordinates; the two corners are mapped as two points to match
  // the panel's client area.
  MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&place), 2);
  return IntersectRect(&overlap, &view, &place) != FALSE;
}

// The first waiting picture in view, or else the first from the top.
int nextWaiting(const CardPictures& pictures, HWND panel) {
  for (int i = 0; i < pictures.waitingCount; ++i) {
    if (inView(panel, pictures.waiting[i].box)) return i;
  }
  // Needs at least one entry, which loadWaitingPicture checks first.
  return 0;
}

WaitingPicture takeWaiting(CardPictures& pictures, int index) {
  const WaitingPicture taken = pictures.waiting[index];
  // Closes the gap and keeps the order: taking index 1 of 4 moves entries 2 and 3 to 1 and 2, and
  // leaves 3.
  for (int i = index + 1; i < pictures.waitingCount; ++i) pictures.waiting[i - 1] = pictures.waiting[i];
  --pictures.waitingCount;
  return taken;
}

// A box that has gone, or has been given a reward picture meanwhile, keeps what it has.
void putPicture(const WaitingPicture& waiting, ScopedBitmap picture) {
  if (!IsWindow(waiting.box) || SendMessageA(waiting.box, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0) return;
  showCardPicture(waiting.box, waiting.question, std::move(picture));
}

}  // namespace

void waitForPicture(HWND box, int question) {
  if (box == nullptr) return;
  CardPictures& pictures = playerOf(box).panel.pictures;
  if (pictures.waitingCount == kMaxQuestions) return;
  pictures.waiting[pictures.waitingCount++] = WaitingPicture{box, question};
}

bool loadWaitingPicture(HWND panel) {
  CardPictures& pictures = playerOf(panel).panel.pictures;
  if (pictures.waitingCount == 0) return false;
  const WaitingPicture picture = takeWaiting(pictures, nextWaiting(pictures, panel));
  putPicture(picture, loadPicture(panel, GetModuleHandleA(nullptr), kQuestionMediaResourceBase + picture.question,
                                  kMediaResourceType, kCardWidth, kCardWidth));
  // True means an entry was used up, even if its picture failed to load or was not wanted any
  // more.
  return true;
}

void forgetWaitingPictures(HWND panel) { playerOf(panel).panel.pictures.waitingCount = 0; }

}  // namespace zorvi
