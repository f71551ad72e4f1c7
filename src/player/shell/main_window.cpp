#include "player/shell/main_window.h"

#include "player/answers/answers_io.h"
#include "player/control_ids.h"
#include "player/panel/panel_place.h"
#include "player/panel/scrolling.h"
#include "player/player.h"

namespace zorvi {

// SS_NOPREFIX: the text is the author's, shown with its "&" as written.
void createLabel(HWND parent, const char* text, int x, int y, int width, int height, int id) {
  HWND label = CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, x, y, width, height,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

void centreWindow(HWND window, HWND reference) {
  RECT outer;
  RECT inner;
  GetWindowRect(reference, &outer);
  GetWindowRect(window, &inner);
  int x = outer.left + ((outer.right - outer.left) - (inner.right - inner.left)) / 2;
  int y = outer.top + ((outer.bottom - outer.top) - (inner.bottom - inner.top)) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}

namespace {

void onCreate(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  createLabel(window, playerOf(window).quiz.footerText, 720, client.bottom - 16, 140, 15, kFooterLabel);
  SendMessageA(window, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_QUESTION))));
}

void onSize(HWND window, WPARAM sizeType) {
  if (sizeType == SIZE_MINIMIZED) return;
  RECT client;
  GetClientRect(window, &client);
  int w = client.right;
  int h = client.bottom;
  const QuizState& quiz = playerOf(window).quiz;
  const PanelPlace panel = questionPanelPlace(w, h);
  SetWindowPos(quiz.questionPanel, nullptr, panel.x, panel.y, panel.width, panel.height, SWP_NOZORDER);
  SetWindowPos(quiz.headerPanel, nullptr, 5, 2, w - 11, 49, SWP_NOZORDER);
  HWND footer = GetDlgItem(window, kFooterLabel);
  SetWindowPos(footer, nullptr, w - 145, h - 16, 150, 15, SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  // Moved into the newly exposed strip, the footer would keep only its old pixels, which the
  // window's erase of that strip wipes.
  InvalidateRect(footer, nullptr, FALSE);
}

// A failed save is told while the window still shows the answers, in a box that keeps the window
// disabled until it is answered.
void onClose(HWND window) {
  Player& player = playerOf(window);
  saveAnswersBeforeClosing(player.quiz);
  player.mainWindow.reset();
}

LRESULT onCtlColorStatic(HDC context, HWND control) {
  if (GetWindowLongA(control, GWL_ID) != kFooterLabel) return 0;
  // The text stands on the footer brush, as the header's labels stand on theirs.
  SetBkMode(context, TRANSPARENT);
  return reinterpret_cast<LRESULT>(playerOf(control).footerBrush.get());
}

}  // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      attachPlayer(window, static_cast<Player*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams));
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_CREATE:
      onCreate(window);
      return 0;
    case WM_SIZE:
      onSize(window, wParam);
      return 0;
    case WM_CLOSE:
      onClose(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      // Gone by other means than its owner (the end of the thread): the owner lets it go.
      if (playerOf(window).mainWindow.get() == window) playerOf(window).mainWindow.release();
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
      return onCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MOUSEWHEEL:
      forwardWheel(playerOf(window).quiz.questionPanel, wParam, lParam);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace zorvi
