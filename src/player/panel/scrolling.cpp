#include "player/panel/scrolling.h"

#include <utility>

#include "player/panel/question_panel.h"
#include "player/panel/scroll_rules.h"
#include "player/player.h"

namespace zorvi {

namespace {

void setScrollBar(HWND panel, int bar, int content, int client) {
  const ScrollBarFit fit = fitScrollBar(content, client);
  if (fit.resetPosition) SetScrollPos(panel, bar, 0, FALSE);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // Without SIF_POS the position is kept, or clipped to the new range. SIF_DISABLENOSCROLL greys
  // an unneeded bar instead of removing it, so the client area keeps its size.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = fit.maximum;
  info.nPage = static_cast<UINT>(fit.page);
  SetScrollInfo(panel, bar, &info, TRUE);
}

ScrollBarState readScrollBar(HWND panel, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  GetScrollInfo(panel, bar, &info);
  return ScrollBarState{info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos, info.nTrackPos};
}

// Wine moves every child window even by a zero offset, with a server call each: 384 of them for
// 96 cards, at every start (the panel is scrolled to its top once shown).
void scrollContent(HWND panel, int dx, int dy) {
  if (dx != 0 || dy != 0) ScrollWindow(panel, dx, dy, nullptr, nullptr);
}

// Sets the new position and moves the content by what the system let it move.
int scrollTo(HWND panel, int bar, int oldPosition, int newPosition) {
  SetScrollPos(panel, bar, newPosition, TRUE);
  // Going from 40 to a wanted 100 that the system clips to 80 returns -40: the content moves up by
  // 40, not 60.
  return oldPosition - GetScrollPos(panel, bar);
}

}  // namespace

void updateScrollBars(const QuestionPanelState& state, HWND panel) {
  RECT client;
  GetClientRect(panel, &client);
  setScrollBar(panel, SB_HORZ, state.contentWidth, client.right);
  setScrollBar(panel, SB_VERT, state.contentHeight, client.bottom);
}

void refitScrollBars(const QuestionPanelState& state, HWND panel) {
  const int oldX = GetScrollPos(panel, SB_HORZ);
  const int oldY = GetScrollPos(panel, SB_VERT);
  updateScrollBars(state, panel);
  const int dx = oldX - GetScrollPos(panel, SB_HORZ);
  const int dy = oldY - GetScrollPos(panel, SB_VERT);
  scrollContent(panel, dx, dy);
}

void forwardWheel(HWND panel, WPARAM wParam, LPARAM) {
  if (panel == nullptr) return;
  QuestionPanelState& state = playerOf(panel).panel;
  const WheelScroll scroll = wheelScroll(state.wheelRemainder, static_cast<short>(HIWORD(wParam)));
  const WPARAM notch = scroll.notches > 0 ? kScrollWheelStepDown : kScrollWheelStepUp;
  for (int n = 0; n < scroll.notches || n < -scroll.notches; ++n) PostMessageA(panel, WM_VSCROLL, notch, 0);
  if (scroll.pixels == 0) return;
  // One request takes whatever has come together by the time it is handled.
  if (state.wheelPixels == 0) PostMessageA(panel, WM_VSCROLL, kScrollByWheel, 0);
  state.wheelPixels += scroll.pixels;
}

void onPanelSize(const QuestionPanelState& state, HWND panel) {
  fitRowsToSize(panel);
  refitScrollBars(state, panel);
}

void onPanelVScroll(HWND panel, WPARAM wParam) {
  const ScrollBarState bar = readScrollBar(panel, SB_VERT);
  QuestionPanelState& state = playerOf(panel).panel;
  const int code = LOWORD(wParam);
  const int target = code == kScrollByWheel ? bar.position + std::exchange(state.wheelPixels, 0) : state.scrollTarget;
  const int wanted = verticalScrollPosition(code, bar, target);
  // A request that moves nothing (the scroll to the top at start) costs nothing: setting the
  // same position would only draw the bar again, which Wine does at once, with some 80 server
  // calls. The rows not made yet are placed as if the view were at the top, where it stays
  // until then.
  if (wanted == bar.position) return;
  makeRemainingRows(panel);
  scrollContent(panel, 0, scrollTo(panel, SB_VERT, bar.position, wanted));
}

void onPanelHScroll(HWND panel, WPARAM wParam) {
  const ScrollBarState bar = readScrollBar(panel, SB_HORZ);
  const int wanted = horizontalScrollPosition(LOWORD(wParam), bar);
  if (wanted == bar.position) return;
  makeRemainingRows(panel);
  scrollContent(panel, scrollTo(panel, SB_HORZ, bar.position, wanted), 0);
}

}  // namespace zorvi
