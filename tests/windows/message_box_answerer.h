// Answers the message boxes that this test program shows: a box holds up the thread that shows it,
// so a thread of its own reads each one and presses its OK button.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zorvi::testing {

struct ShownMessage {
  std::string caption;
  std::string text;
  HWND owner;
};

class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
  ~MessageBoxAnswerer();

  // Every box answered so far, oldest first; the list is emptied.
  std::vector<ShownMessage> take();

 private:
  static DWORD WINAPI watch(void* self);
  void answerShownBoxes();

  HANDLE stop_;
  HANDLE thread_;
  CRITICAL_SECTION lock_;
  std::vector<ShownMessage> shown_;
  std::vector<HWND> answered_;
};

}  // namespace zorvi::testing
