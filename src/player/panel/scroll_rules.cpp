/*
 * Works out scroll positions and bar ranges with integer arithmetic alone. The window code reads a
 * bar into a ScrollBarState, asks here for the wanted position, then sets it and moves the content
 * by the change. Nothing is kept between calls: the wheel's remainder belongs to the caller and is
 * updated through the reference.
 */
#include "player/panel/scroll_rules.h"

namespace zorvi {

namespace {

constexpr int kVerticalLine = 310;
constexpr int kRequestStep = 50;
constexpr int kWheelNotch = 120;
constexpr int kFieldViewOffset = 360;

int clampToRange(int position, const ScrollBarState& bar) {
  if (position > bar.maximum) return bar.maximum;
  if (position < bar.minimum) return bar.minimum;
  return position;
}

}  // namespace

int verticalScrollPosition(int code, const ScrollBarState& bar, int target) {
  const int p = bar.position;
  switch (code) {
    case kScrollLineBack: return clampToRange(p - kVerticalLine, bar);
    case kScrollLineForward: return clampToRange(p + kVerticalLine, bar);
    case kScrollPageBack: return clampToRange(p - bar.page, bar);
    case kScrollPageForward: return clampToRange(p + bar.page, bar);
    case kScrollThumbTrack: return clampToRange(bar.trackPosition, bar);
    case kScrollTop: return clampToRange(0, bar);
    // Lies beyond the last reachable position when the page is larger than 1; the caller moves the
    // content by what the system accepted.
    case kScrollBottom: return bar.maximum;
    case kScrollWheelStepDown: return clampToRange(p + kRequestStep, bar);
    case kScrollWheelStepUp: return clampToRange(p - kRequestStep, bar);
    case kScrollToTarget:
    case kScrollByWheel: return clampToRange(target, bar);
    default: return clampToRange(p, bar);
  }
}

int horizontalScrollPosition(int code, const ScrollBarState& bar) {
  const int p = bar.position;
  switch (code) {
    case kScrollLineBack: return clampToRange(p - 1, bar);
    case kScrollLineForward: return clampToRange(p + 1, bar);
    case kScrollPageBack: return clampToRange(p - bar.page, bar);
    case kScrollPageForward: return clampToRange(p + bar.page, bar);
    case kScrollThumbTrack: return clampToRange(bar.trackPosition, bar);
    default: return clampToRange(p, bar);
  }
}

ScrollBarFit fitScrollBar(int content, int client) {
  const bool fits = content <= client;
  const int page = fits ? content : client;
  // Win32 lets a position reach maximum - page + 1. Content 1000 in client 600 gives 998 and 599,
  // so 400 at most.
  return ScrollBarFit{fits, content - 2, page - 1};
}

WheelScroll wheelScroll(int& remainder, int delta) {
  // Delta -30 gives 1500: 12 pixels, 60 left; the next -30 gives 1560: 13 pixels, 0 left. Division
  // truncates towards zero, so the remainder keeps its sign.
  remainder -= delta * kRequestStep;
  const int pixels = remainder / kWheelNotch;
  remainder -= pixels * kWheelNotch;
  return WheelScroll{pixels / kRequestStep, pixels % kRequestStep};
}

// A 24-pixel field in a 300-pixel client gets offset 276; one taller than the client gets 0, which
// shows its top. The result is not clamped here.
int fieldScrollTarget(int position, int fieldTop, int fieldHeight, int clientHeight) {
  int offset = clientHeight - fieldHeight;
  if (offset > kFieldViewOffset) offset = kFieldViewOffset;
  if (offset < 0) offset = 0;
  return position + fieldTop - offset;
}

}  // namespace zorvi
