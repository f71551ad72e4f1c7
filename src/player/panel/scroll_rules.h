// How the question panel's scroll bars follow its content, and where each scroll request takes
// the view. One scroll unit is one pixel.
#pragma once

namespace zorvi {

// The standard scroll codes, by their Win32 values, beside the panel's own requests 500 to 502.
enum ScrollCode : int {
  kScrollLineBack = 0,  // SB_LINEUP, SB_LINELEFT
  kScrollLineForward = 1,
  kScrollPageBack = 2,
  kScrollPageForward = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
  // The panel's own requests: what one wheel notch asks, 50 pixels down or up, and a position
  // given beside the request.
  kScrollWheelStepDown = 500,
  kScrollWheelStepUp = 501,
  kScrollToTarget = 502,
};

struct ScrollBarState {
  int minimum;
  int maximum;
  int page;
  int position;
  int trackPosition;
};

// The new vertical position for a request, clamped to the bar's range. `target` is the position
// asked for with request 502.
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

// The request one wheel notch makes: 501 (up) for +120, 500 (down) for -120, 0 for any other
// delta, given as the unsigned high word of the wheel message.
int wheelRequest(unsigned delta);

// The vertical position that brings a field into view: its top 360 pixels below the panel's top,
// or less when the panel is lower than that, so the field is never left below the bottom edge.
// `fieldTop` is the field's top in the panel's client coordinates at scroll `position`.
int fieldScrollTarget(int position, int fieldTop, int fieldHeight, int clientHeight);

}  // namespace zorvi
