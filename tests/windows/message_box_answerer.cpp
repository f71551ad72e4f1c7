/*
 * A worker thread looks every 10 ms for visible top-level dialogs of this process, records each
 * one's caption, text and owner, and posts it an OK. The constructor starts the thread; the
 * destructor sets the stop event and waits for the thread to end before it frees what the thread
 * uses. The worker and take() share shown_ under lock_, while answered_ belongs to the worker
 * alone.
 */
#include "message_box_answerer.h"

#include <algorithm>

namespace zorvi::testing {

namespace {

constexpr DWORD kPollMs = 10;
constexpr int kMessageTextId = 0xFFFF;  // the static control that holds a message box's text

BOOL CALLBACK collectBox(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  if (process == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpA(className, "#32770") == 0) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

std::string textOf(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer() : stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  // The lock has to be ready before the thread starts, as the thread may need it at once.
  InitializeCriticalSection(&lock_);
  thread_ = CreateThread(nullptr, 0, watch, this, 0, nullptr);
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  SetEvent(stop_);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  CloseHandle(stop_);
  DeleteCriticalSection(&lock_);
}

std::vector<ShownMessage> MessageBoxAnswerer::take() {
  EnterCriticalSection(&lock_);
  std::vector<ShownMessage> shown;
  shown.swap(shown_);
  LeaveCriticalSection(&lock_);
  return shown;
}

DWORD WINAPI MessageBoxAnswerer::watch(void* self) {
  auto* answerer = static_cast<MessageBoxAnswerer*>(self);
  while (WaitForSingleObject(answerer->stop_, kPollMs) == WAIT_TIMEOUT) answerer->answerShownBoxes();
  return 0;
}

void MessageBoxAnswerer::answerShownBoxes() {
  std::vector<HWND> boxes;
  EnumWindows(collectBox, reinterpret_cast<LPARAM>(&boxes));
  for (HWND box : boxes) {
    // A box goes a moment after its OK is posted; a new one may reuse the handle only later.
    if (std::find(answered_.begin(), answered_.end(), box) != answered_.end()) continue;
    HWND text = GetDlgItem(box, kMessageTextId);
    EnterCriticalSection(&lock_);
    shown_.push_back(ShownMessage{textOf(box), text != nullptr ? textOf(text) : std::string(), GetWindow(box, GW_OWNER)});
    LeaveCriticalSection(&lock_);
    answered_.push_back(box);
    // Posted, not sent, so the worker does not wait while the box closes.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  // Forgetting closed boxes lets a new box with a reused handle be answered.
  answered_.erase(std::remove_if(answered_.begin(), answered_.end(), [](HWND box) { return !IsWindow(box); }),
                  answered_.end());
}

}  // namespace zorvi::testing
