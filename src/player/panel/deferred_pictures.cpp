#include "player/panel/deferred_pictures.h"

#include "core/content/quiz_model.h"
#include "core/panel/card_geometry.h"
#include "core/panel/control_ids.h"
#include "core/quiz_facts.h"
#include "player/panel/card_pictures.h"
#include "player/pictures/picture_loader.h"

namespace zorvi {

namespace {

constexpr UINT kTickMilliseconds = 1;  // the system makes it 10 ms or more
constexpr DWORD kTickBudgetMilliseconds = 15;

struct WaitingPicture {
  HWND box;
  int question;
};

// One panel a process: like the answer fields' saved procedure, this belongs to it alone.
WaitingPicture waiting[kMaxQuestions];
int waitingCount = 0;

bool inView(HWND panel, HWND box) {
  if (!IsWindowVisible(box)) return false;  // hidden by "Cacher"
  RECT view;
  RECT place;
  RECT overlap;
  GetClientRect(panel, &view);
  GetWindowRect(box, &place);
  MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&place), 2);
  return IntersectRect(&overlap, &view, &place) != FALSE;
}

// The first waiting picture in view, or else the first from the top.
int nextWaiting(HWND panel) {
  for (int i = 0; i < waitingCount; ++i) {
    if (inView(panel, waiting[i].box)) return i;
  }
  return 0;
}

WaitingPicture takeWaiting(int index) {
  const WaitingPicture taken = waiting[index];
  for (int i = index + 1; i < waitingCount; ++i) waiting[i - 1] = waiting[i];
  --waitingCount;
  return taken;
}

// A box that has gone, or has been given a reward picture meanwhile, keeps what it has.
void putPicture(const WaitingPicture& waiting, ScopedBitmap picture) {
  if (!IsWindow(waiting.box) || SendMessageA(waiting.box, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0) return;
  showCardPicture(waiting.box, waiting.question, std::move(picture));
}

void loadWaitingPicture(HWND panel) {
  const WaitingPicture picture = takeWaiting(nextWaiting(panel));
  putPicture(picture, loadPicture(GetModuleHandleA(nullptr), kQuestionMediaResourceBase + picture.question,
                                  kMediaResourceType, kCardWidth, kCardWidth));
}

// Pictures keep coming within a tick until the player does something, something is to be
// painted, or the tick's time is used up.
bool tickGoesOn(DWORD tickStart) {
  return waitingCount > 0 && HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT)) == 0 &&
         GetTickCount() - tickStart < kTickBudgetMilliseconds;
}

}  // namespace

bool rowPicturesWait(HWND panel, int rowTop) {
  RECT holder;
  if (!GetClientRect(GetParent(panel), &holder)) return rowTop >= GetSystemMetrics(SM_CYSCREEN);
  return rowTop >= holder.bottom;
}

void waitForPicture(HWND box, int question) {
  if (box == nullptr || waitingCount == kMaxQuestions) return;
  waiting[waitingCount++] = WaitingPicture{box, question};
}

void startWaitingPictures(HWND panel) {
  if (waitingCount > 0) SetTimer(panel, kDeferredPictureTimer, kTickMilliseconds, nullptr);
}

void onWaitingPictureTimer(HWND panel) {
  // No tick may come in while a picture loads: its message box would let one through.
  KillTimer(panel, kDeferredPictureTimer);
  if (waitingCount == 0) return;
  const DWORD tickStart = GetTickCount();
  do {
    loadWaitingPicture(panel);
  } while (tickGoesOn(tickStart));
  startWaitingPictures(panel);
}

void forgetWaitingPictures(HWND panel) {
  KillTimer(panel, kDeferredPictureTimer);
  waitingCount = 0;
}

}  // namespace zorvi
