// One run of the player: everything it owns from start-up to shutdown, in one record. Every
// window procedure reaches it through the main window's GWLP_USERDATA, set as the main window is
// created; the panels and their controls find it through their top-level window.
#pragma once

#include <windows.h>

#include <memory>

#include "core/content/quiz_model.h"
#include "player/content/quiz_state.h"
#include "player/scoped_win.h"

struct IWMPPlayer;
struct IWMPControls;

namespace zorvi {

struct PanelBuilder;

// Card pictures still to come, and the bitmaps the picture boxes show (by question j from 1): a
// box only displays its bitmap, this keeps it.
struct CardPictures {
  struct Waiting {
    HWND box;
    int question;
  };
  Waiting waiting[kMaxQuestions] = {};
  int waitingCount = 0;
  ScopedBitmap shown[kMaxQuestions + 1];
};

struct QuestionPanelState {
  ScopedBrush greenBrush;  // behind "BRAVO"
  // While rows are still to be made (question_panel.h): what making them needs.
  std::unique_ptr<PanelBuilder> builder;
  CardPictures pictures;
  // The content's size in pixels before any scrolling, which the scroll bars span: as the panel
  // was built, less the rows that "Cacher" collapsed (the game's changes tell).
  int contentWidth = 0;
  int contentHeight = 0;
  // Per card row of three, from 0: the height of its tallest picture, which "Cacher" moves by.
  int rowHeights[kMaxCardRows] = {};
  // The vertical position asked of the panel with scroll request 502.
  int scrollTarget = 0;
  // What the wheel has turned and no request has scrolled yet: under a pixel, in 120ths of one,
  // and the pixels that request 503, posted, is to scroll.
  int wheelRemainder = 0;
  int wheelPixels = 0;
};

struct HeaderPanelState {
  ScopedBrush brush;
  ScopedFont linkFont;  // the link is the one control with a font of its own
};

// The hosted media players of the sound and video cards, and their temporary files.
struct MediaState {
  struct Slot {
    HWND host = nullptr;
    ComPtr<IWMPPlayer> player;
    ComPtr<IWMPControls> controls;
  };
  using AttachControl = HRESULT(WINAPI*)(IUnknown* control, HWND host, IUnknown** container);
  static constexpr int kMaxOwnedFiles = 16;

  // In the order they are made; they go in the reverse order: the players before COM, and COM
  // before the library whose window procedure the hosts had.
  ScopedLibrary atlModule;
  AttachControl attachControl = nullptr;
  ComInitialisation com;
  Slot slots[kMaxQuestions];
  // Put before the names of the temporary media files: empty, so that they go into the working
  // directory.
  char folder[512] = "";
  int current = 0;  // question number of the media started last; 0 before the first play
  char fileName[MAX_PATH] = "";
  // The temporary files this run created and could not delete yet (the media player may still
  // hold one open), oldest first. Only these are ever deleted: a file of the same name that was
  // there before, or a link, is never touched.
  char ownedFiles[kMaxOwnedFiles][MAX_PATH] = {};
  int ownedFileCount = 0;
};

// Saving after every judged answer tells a failure once, not at every answer (failureTold, until a
// save works again), and tells it from the message loop.
struct SavingState {
  bool failureTold = false;
  bool failurePending = false;
  char pendingName[kTextSize] = "";
  bool pendingDiskFull = false;  // the pending failure was for want of room
};

struct Player {
  // Defined where the media player's interfaces and the panel's builder are complete types, which
  // ComPtr and unique_ptr need.
  Player();
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  QuizState quiz;
  ScopedBrush footerBrush;
  HeaderPanelState header;
  QuestionPanelState panel;
  SavingState saving;
  MediaState media;
  // The one top-level window, parent of both panels and through them of every control: they all
  // go with it, on WM_CLOSE, or here, first of all the record, while what they use is still there.
  ScopedWindow mainWindow;
};

// The player that `window` belongs to: the main window, a panel or one of their controls.
Player& playerOf(HWND window);

// A message box owned by the main window of `window` (any window of the player), which stays
// disabled while the box is up; a null `window`, before the main window exists, gives a box of
// its own.
int showPlayerMessage(HWND window, const char* text, const char* caption, UINT style);

// Called by the main window as it is created, with the record its creation was given.
void attachPlayer(HWND mainWindow, Player* player);

}  // namespace zorvi
