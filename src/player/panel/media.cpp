#include "player/panel/media.h"

#include <cstdio>
#include <cstring>

#include <wmp.h>

#include "player/content/fresh_file.h"
#include "player/content/own_resource.h"
#include "core/panel/control_ids.h"
#include "core/panel/media_type.h"
#include "core/quiz_facts.h"
#include "player/scoped_win.h"

namespace zorvi {

namespace {

using AttachControl = HRESULT(WINAPI*)(IUnknown* control, HWND host, IUnknown** container);

// The Windows Media Player control and its player interface.
constexpr CLSID kMediaPlayerClass = {0x6bf52a52, 0x394a, 0x11d3, {0xb1, 0x53, 0x00, 0xc0, 0x4f, 0x79, 0xfa, 0xa6}};
constexpr IID kMediaPlayerInterface = {0x6bf52a4f, 0x394a, 0x11d3, {0xb1, 0x53, 0x00, 0xc0, 0x4f, 0x79, 0xfa, 0xa6}};

struct MediaSlot {
  HWND host = nullptr;
  ComPtr<IWMPPlayer> player;
  ComPtr<IWMPControls> controls;
};

MediaSlot mediaSlots[kMaxQuestions];
int currentMedia = 0;  // question number of the media started last; 0 before the first play
char mediaFileName[MAX_PATH] = "";
ScopedLibrary atlModule;
AttachControl attachControl = nullptr;
bool comInitialised = false;

// A BSTR holding `text` converted from the ANSI code page.
ScopedBstr wideString(const char* text) {
  WCHAR wide[512];
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 512);
  if (length == 0) wide[0] = L'\0';
  return ScopedBstr(SysAllocString(wide));
}

void showLoadFailure(QuizLayout layout) {
  if (layout == QuizLayout::audio) MessageBoxA(nullptr, "Impossible de charger le fichier audio.", "Zorvi", MB_OK);
  if (layout == QuizLayout::video) MessageBoxA(nullptr, "Impossible de charger le fichier vid\xE9o.", "Zorvi", MB_OK);
}

// The temporary files this run created and could not delete yet (the media player may still
// hold one open), oldest first. Only these are ever deleted: a file of the same name that was
// there before, or a link, is never touched.
constexpr int kMaxOwnedMediaFiles = 16;
char ownedMediaFiles[kMaxOwnedMediaFiles][MAX_PATH];
int ownedMediaFileCount = 0;

void deleteOwnedMediaFiles() {
  int kept = 0;
  for (int i = 0; i < ownedMediaFileCount; ++i) {
    // Gone already (the user removed it) means done; in use means another try later.
    if (DeleteFileA(ownedMediaFiles[i]) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND) continue;
    if (kept != i) std::memcpy(ownedMediaFiles[kept], ownedMediaFiles[i], MAX_PATH);
    ++kept;
  }
  ownedMediaFileCount = kept;
}

void rememberOwnedMediaFile(const char* name) {
  if (ownedMediaFileCount == kMaxOwnedMediaFiles) {
    // The oldest, held open all along, stays behind.
    std::memmove(ownedMediaFiles[0], ownedMediaFiles[1], (kMaxOwnedMediaFiles - 1) * MAX_PATH);
    --ownedMediaFileCount;
  }
  lstrcpynA(ownedMediaFiles[ownedMediaFileCount++], name, MAX_PATH);
}

// Writes media resource `id` to a new temporary file named in mediaFileName; 1 on success.
int extractMedia(const QuizState& quiz, int id, QuizLayout layout) {
  const ResourceBytes media = findResourceBytes(nullptr, id, kMediaResourceType);
  if (media.state == ResourceState::kMissing) return 0;
  if (media.state != ResourceState::kFound) {
    showLoadFailure(layout);
    return 0;
  }
  if (media.bytes == nullptr) return 0;
  char prefix[MAX_PATH];
  char suffix[8];
  std::snprintf(prefix, sizeof prefix, "%szorvi%d", quiz.mediaFolder, id);
  std::snprintf(suffix, sizeof suffix, ".%s", mediaTypeTag(media.bytes, media.size));
  ScopedHandle file(createFreshFile(prefix, suffix, mediaFileName, sizeof mediaFileName));
  if (!file) {
    showLoadFailure(layout);
    return 0;
  }
  rememberOwnedMediaFile(mediaFileName);
  const bool written = writeWhole(file, media.bytes, media.size);
  if (!file.close() || !written) {
    deleteOwnedMediaFiles();
    showLoadFailure(layout);
    return 0;
  }
  return 1;
}

void stopAll(int questionCount) {
  for (int i = 0; i < questionCount && i < kMaxQuestions; ++i) {
    if (mediaSlots[i].controls) mediaSlots[i].controls->stop();
  }
}

void onPlay(QuizState& quiz, int j) {
  stopAll(quiz.questionCount);
  deleteOwnedMediaFiles();
  currentMedia = j;
  if (extractMedia(quiz, kQuestionMediaResourceBase + j, static_cast<QuizLayout>(quiz.layout)) == 0) return;
  MediaSlot& slot = mediaSlots[j - 1];
  if (!slot.player || !slot.controls) return;
  slot.player->put_URL(wideString(mediaFileName).get());
  slot.controls->play();
}

void onStop() {
  if (currentMedia == 0) return;
  MediaSlot& slot = mediaSlots[currentMedia - 1];
  if (!slot.controls) return;
  slot.controls->stop();
  deleteOwnedMediaFiles();
}

void releasePlayers() {
  for (MediaSlot& slot : mediaSlots) {
    slot.controls.reset();
    slot.player.reset();
    slot.host = nullptr;
  }
}

}  // namespace

void initMedia(const QuizState& quiz) {
  if (!isMediaLayout(quiz.layout)) return;
  atlModule.reset(LoadLibraryA("atl.dll"));
  if (!atlModule) return;
  attachControl = reinterpret_cast<AttachControl>(GetProcAddress(atlModule.get(), "AtlAxAttachControl"));
  comInitialised = SUCCEEDED(CoInitialize(nullptr));
}

void shutdownMedia(const QuizState& quiz, HWND mainWindow) {
  if (!isMediaLayout(quiz.layout)) return;
  // The hosts go with the main window; the player references kept here are ours to release.
  DestroyWindow(mainWindow);
  releasePlayers();
  if (comInitialised) CoUninitialize();
  comInitialised = false;
  attachControl = nullptr;
  atlModule.reset();
}

bool createPlayer(HWND host, int questionIndex) {
  if (questionIndex < 0 || questionIndex >= kMaxQuestions) return false;
  MediaSlot& slot = mediaSlots[questionIndex];
  slot.controls.reset();
  slot.player.reset();
  slot.host = host;
  IWMPPlayer* made = nullptr;
  HRESULT created = CoCreateInstance(kMediaPlayerClass, nullptr,
                                     CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                     kMediaPlayerInterface, reinterpret_cast<void**>(&made));
  ComPtr<IWMPPlayer> player(made);
  if (created != S_OK || !player || attachControl == nullptr) return false;
  attachControl(player.get(), host, nullptr);
  IWMPControls* controls = nullptr;
  player->get_controls(&controls);
  slot.controls.reset(controls);
  player->put_uiMode(wideString("none").get());
  slot.player = std::move(player);
  return true;
}

void onMediaCommand(QuizState& quiz, WPARAM command) {
  if (!isMediaLayout(quiz.layout)) return;
  // Compared whole: only a plain click (notification code 0) acts.
  if (command > kPlayButtonBase && command <= kPlayButtonBase + kMaxQuestions) {
    onPlay(quiz, static_cast<int>(command - kPlayButtonBase));
  } else if (command > kStopButtonBase && command <= kStopButtonBase + kMaxQuestions) {
    onStop();
  }
}

void deleteMediaFile() { deleteOwnedMediaFiles(); }

}  // namespace zorvi
