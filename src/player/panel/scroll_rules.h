// How the question panel's scroll bars follow its content, and where each scroll request takes
// the view. One scroll unit is one pixel.
#pragma once

namespace zorvi {

// The standard scroll codes, by their Win32 values, beside the panel's own requests 500 to 503.
enum ScrollCode : int {
  kScrollLineBack = 0,  // SB_LINEUP, SB_LINELEFT
  kScrollLineForward = 1,
  kScrollPageBack = 2,
  kScrollPageForward = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
  // The panel's own requests: what one wheel notch asks, 50 pixels down or up, a position given
  // beside the request, and the wheel's pixels beyond whole notches.
  kScrollWheelStepDown = 500,
  kScrollWheelStepUp = 501,
  kScrollToTarget = 502,
  kScrollByWheel = 503,  // by the wheel's pixels that no request has scrolled yet
};

struct ScrollBarState {
  int minimum;
  int maximum;
  int page;
  int position;
  int trackPosition;
};

// The new vertical position for a request, clamped to the bar's range. `target` is the position
// asked for with request 502, or the one the wheel's pixels lead to with request 503.
int verticalScrollPosition(int code, const ScrollBarState& bar, int target);

// The same for the horizontal bar, whose arrows move by one pixel and which has no ends.
int horizontalScrollPosition(int code, const ScrollBarState& bar);

// Range and page of a bar over `content` pixels of which `client` are visible. The largest
// position is content - client; content that fits makes a bar whose page covers its whole range
// (shown, but disabled), and its position goes back to 0.
struct ScrollBarFit {
  bool resetPosition;
  int maximum;
  int page;
};
ScrollBarFit fitScrollBar(int content, int client);

// What a wheel turn asks of the panel: 50 pixels for each 120 of its delta, the deltas added up,
// so that the small ones of high-resolution wheels and touchpads scroll too. A positive delta
// (away from the user) scrolls up. `remainder` carries from one turn to the next what has not
// made a pixel yet, in 120ths of a pixel.
struct WheelScroll {
  int notches;  // whole 50-pixel requests: positive for kScrollWheelStepDown, negative for Up
  int pixels;   // the rest, less than 50, positive down
};
WheelScroll wheelScroll(int& remainder, int delta);

// The vertical position that brings a field into view: its top 360 pixels below the panel's top,
// or less when the panel is lower than that, so the field is never left below the bottom edge.
// `fieldTop` is the field's top in the panel's client coordinates at scroll `position`.
int fieldScrollTarget(int position, int fieldTop, int fieldHeight, int clientHeight);

}  // namespace zorvi
