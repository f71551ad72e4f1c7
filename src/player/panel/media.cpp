#include "player/panel/media.h"

#include <cstdio>
#include <cstring>

#include <wmp.h>

#include "player/content/fresh_file.h"
#include "player/content/own_resource.h"
#include "core/panel/control_ids.h"
#include "core/panel/media_type.h"

namespace zorvi {

namespace {

using AttachControl = HRESULT(WINAPI*)(IUnknown* control, HWND host, IUnknown** container);

// The Windows Media Player control and its player interface.
constexpr CLSID kMediaPlayerClass = {0x6bf52a52, 0x394a, 0x11d3, {0xb1, 0x53, 0x00, 0xc0, 0x4f, 0x79, 0xfa, 0xa6}};
constexpr IID kMediaPlayerInterface = {0x6bf52a4f, 0x394a, 0x11d3, {0xb1, 0x53, 0x00, 0xc0, 0x4f, 0x79, 0xfa, 0xa6}};

struct MediaSlot {
  HWND host;
  IWMPPlayer* player;
  IWMPControls* controls;
};

MediaSlot mediaSlots[kMaxQuestions];
int currentMedia = 0;  // question number of the media started last; 0 before the first play
char mediaFileName[MAX_PATH] = "";
HMODULE atlModule = nullptr;
AttachControl attachControl = nullptr;
bool comInitialised = false;

// A BSTR holding `text` converted from the ANSI code page; freed by the caller.
BSTR wideString(const char* text) {
  WCHAR wide[512];
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 512);
  if (length == 0) wide[0] = L'\0';
  return SysAllocString(wide);
}

void showLoadFailure(int kind) {
  if (kind == 1) MessageBoxA(nullptr, "Impossible de charger le fichier audio.", "Zorvi", MB_OK);
  if (kind == 2) MessageBoxA(nullptr, "Impossible de charger le fichier vid\xE9o.", "Zorvi", MB_OK);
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
int extractMedia(int id, int kind) {
  const ResourceBytes media = findResourceBytes(nullptr, id, "IMG");
  if (media.state == ResourceState::kMissing) return 0;
  if (media.state != ResourceState::kFound) {
    showLoadFailure(kind);
    return 0;
  }
  if (media.bytes == nullptr) return 0;
  char prefix[MAX_PATH];
  char suffix[8];
  std::snprintf(prefix, sizeof prefix, "%szorvi%d", currentQuiz->mediaFolder, id);
  std::snprintf(suffix, sizeof suffix, ".%s", mediaTypeTag(media.bytes, media.size));
  FileHandle file(createFreshFile(prefix, suffix, mediaFileName, sizeof mediaFileName));
  if (!file.valid()) {
    showLoadFailure(kind);
    return 0;
  }
  rememberOwnedMediaFile(mediaFileName);
  const bool written = writeWhole(file, media.bytes, media.size);
  if (!file.close() || !written) {
    deleteOwnedMediaFiles();
    showLoadFailure(kind);
    return 0;
  }
  return 1;
}

void stopAll(int questionCount) {
  for (int i = 0; i < questionCount && i < kMaxQuestions; ++i) {
    if (mediaSlots[i].controls != nullptr) mediaSlots[i].controls->stop();
  }
}

void onPlay(QuizState& quiz, int j) {
  stopAll(quiz.questionCount);
  deleteOwnedMediaFiles();
  currentMedia = j;
  if (extractMedia(kQuestionMediaBase + j, static_cast<int>(quiz.layout) - 1) == 0) return;
  MediaSlot& slot = mediaSlots[j - 1];
  if (slot.player == nullptr || slot.controls == nullptr) return;
  BSTR url = wideString(mediaFileName);
  slot.player->put_URL(url);
  SysFreeString(url);
  slot.controls->play();
}

void onStop() {
  if (currentMedia == 0) return;
  MediaSlot& slot = mediaSlots[currentMedia - 1];
  if (slot.controls == nullptr) return;
  slot.controls->stop();
  deleteOwnedMediaFiles();
}

void releasePlayers() {
  for (MediaSlot& slot : mediaSlots) {
    if (slot.controls != nullptr) slot.controls->Release();
    if (slot.player != nullptr) slot.player->Release();
    slot = MediaSlot{};
  }
}

}  // namespace

void initMedia() {
  if (!isMediaLayout(currentQuiz->layout)) return;
  atlModule = LoadLibraryA("atl.dll");
  if (atlModule == nullptr) return;
  attachControl = reinterpret_cast<AttachControl>(GetProcAddress(atlModule, "AtlAxAttachControl"));
  comInitialised = SUCCEEDED(CoInitialize(nullptr));
}

void shutdownMedia(HWND mainWindow) {
  if (!isMediaLayout(currentQuiz->layout)) return;
  // The hosts go with the main window; the player references kept here are ours to release.
  DestroyWindow(mainWindow);
  releasePlayers();
  if (comInitialised) CoUninitialize();
  comInitialised = false;
  if (atlModule != nullptr) FreeLibrary(atlModule);
  atlModule = nullptr;
  attachControl = nullptr;
}

bool createPlayer(HWND host, int questionIndex) {
  if (questionIndex < 0 || questionIndex >= kMaxQuestions) return false;
  MediaSlot& slot = mediaSlots[questionIndex];
  slot = MediaSlot{host, nullptr, nullptr};
  IWMPPlayer* player = nullptr;
  HRESULT created = CoCreateInstance(kMediaPlayerClass, nullptr,
                                     CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                     kMediaPlayerInterface, reinterpret_cast<void**>(&player));
  if (created != S_OK || player == nullptr || attachControl == nullptr) {
    if (player != nullptr) player->Release();
    return false;
  }
  slot.player = player;
  attachControl(player, host, nullptr);
  player->get_controls(&slot.controls);
  BSTR none = wideString("none");
  player->put_uiMode(none);
  SysFreeString(none);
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
