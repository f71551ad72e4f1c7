// Identifiers of the player's own resources. player.rc reads the macros; the code uses the
// constants, so the two cannot drift apart. The resource compiler defines RC_INVOKED and knows
// no C++.
#ifndef ZORVI_PLAYER_RESOURCE_IDS_H
#define ZORVI_PLAYER_RESOURCE_IDS_H

#define ZORVI_QUESTION_PANEL_TEMPLATE 1001
#define ZORVI_HEADER_PANEL_TEMPLATE 1002
#define ZORVI_HAND_CURSOR 1003
#define ZORVI_PLAY_ICON 1004
#define ZORVI_STOP_ICON 1005

#ifndef RC_INVOKED
namespace zorvi {

constexpr int kQuestionPanelTemplate = ZORVI_QUESTION_PANEL_TEMPLATE;
constexpr int kHeaderPanelTemplate = ZORVI_HEADER_PANEL_TEMPLATE;
constexpr int kHandCursor = ZORVI_HAND_CURSOR;
constexpr int kPlayIcon = ZORVI_PLAY_ICON;
constexpr int kStopIcon = ZORVI_STOP_ICON;

}  // namespace zorvi
#endif

#endif
