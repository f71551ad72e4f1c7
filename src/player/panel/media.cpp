/*
 * Plays a card's sound or video by copying the media resource to a temporary file and giving that
 * file to the card's hosted Windows Media Player control. initMedia has to run before
 * createPlayer, which fails without the attach function it looks up. A play command then stops the
 * players, deletes earlier files, extracts the new one and starts it. Files that cannot be deleted
 * yet stay listed in MediaState and are tried again at the next play, stop or panel close. Cards
 * are numbered from 1, their slots from 0.
 */
#include "player/panel/media.h"

#include <cstdio>
#include <cstring>

#include <wmp.h>

#include "core/content/media_type.h"
#include "core/content/wav_format.h"
#include "core/quiz_facts.h"
#include "player/content/own_resource.h"
#include "player/control_ids.h"
#include "player/files/fresh_file.h"
#include "player/player.h"
#include "player/scoped_win.h"

namespace zorvi {

namespace {

// The Windows Media Player control and its player interface.
constexpr CLSID kMediaPlayerClass = {0x6bf52a52, 0x394a, 0x11d3, {0xb1, 0x53, 0x00, 0xc0, 0x4f, 0x79, 0xfa, 0xa6}};
constexpr IID kMediaPlayerInterface = {0x6bf52a4f, 0x394a, 0x11d3, {0xb1, 0x53, 0x00, 0xc0, 0x4f, 0x79, 0xfa, 0xa6}};

using MediaSlot = MediaState::Slot;

constexpr char kCompressedSoundText[] =
    "Impossible de jouer ce son : il est enregistr\xE9 dans un format compress\xE9 que Zorvi ne sait pas lire.\n\n"
    "L'auteur du quiz peut le convertir en WAV PCM.";

// A BSTR holding `text` converted from the ANSI code page.
ScopedBstr wideString(const char* text) {
  // The buffer holds 511 characters and the terminator; longer text makes the conversion return 0
  // and gives an empty string.
  WCHAR wide[512];
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 512);
  if (length == 0) wide[0] = L'\0';
  return ScopedBstr(SysAllocString(wide));
}

// In the other layouts nothing is shown.
void showLoadFailure(const Player& player, QuizLayout layout) {
  HWND owner = player.mainWindow.get();
  if (layout == QuizLayout::audio) showPlayerMessage(owner, "Impossible de charger le fichier audio.", "Zorvi", MB_OK);
  if (layout == QuizLayout::video) showPlayerMessage(owner, "Impossible de charger le fichier vid\xE9o.", "Zorvi", MB_OK);
}

void deleteOwnedMediaFiles(MediaState& media) {
  // Names that could not be deleted are packed to the front in their order: of files 0, 1 and 2
  // with only 1 in use, name 1 moves to entry 0 and the count becomes 1.
  int kept = 0;
  for (int i = 0; i < media.ownedFileCount; ++i) {
    // Gone already (the user removed it) means done; in use means another try later.
    if (DeleteFileA(media.ownedFiles[i]) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND) continue;
    if (kept != i) std::memcpy(media.ownedFiles[kept], media.ownedFiles[i], MAX_PATH);
    ++kept;
  }
  media.ownedFileCount = kept;
}

void rememberOwnedMediaFile(MediaState& media, const char* name) {
  if (media.ownedFileCount == MediaState::kMaxOwnedFiles) {
    // The oldest, held open all along, stays behind.
    std::memmove(media.ownedFiles[0], media.ownedFiles[1], (MediaState::kMaxOwnedFiles - 1) * MAX_PATH);
    // The shift leaves the last entry free for the new name, so the list never outgrows its array.
    --media.ownedFileCount;
  }
  lstrcpynA(media.ownedFiles[media.ownedFileCount++], name, MAX_PATH);
}

// Writes media resource `id` to a new temporary file named in media.fileName; 1 on success.
int extractMedia(Player& player, int id, QuizLayout layout) {
  MediaState& media = player.media;
  const ResourceBytes stored = findResourceBytes(nullptr, id, kMediaResourceType);
  if (stored.state == ResourceState::kMissing) return 0;
  // A missing resource ends quietly above; one that is there but cannot be read is reported.
  if (stored.state != ResourceState::kFound) {
    showLoadFailure(player, layout);
    return 0;
  }
  if (stored.bytes == nullptr) return 0;
  // The media player crashes on some compressed WAV sounds (MS ADPCM under Wine), the quiz with it.
  if (isCompressedWav(stored.bytes, stored.size)) {
    showPlayerMessage(player.mainWindow.get(), kCompressedSoundText, "Zorvi", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  char prefix[MAX_PATH];
  char suffix[8];
  // The folder is joined as it is, so it has to bring its own trailing separator.
  std::snprintf(prefix, sizeof prefix, "%szorvi%d", media.folder, id);
  // The extension comes from the bytes themselves, not from the layout.
  std::snprintf(suffix, sizeof suffix, ".%s", mediaKindTag(mediaKindOf(stored.bytes, stored.size)));
  ScopedHandle file(createFreshFile(prefix, suffix, media.fileName, sizeof media.fileName));
  if (!file) {
    showLoadFailure(player, layout);
    return 0;
  }
  // Listed before it is written, so that a failed write can be cleaned up through the same list.
  rememberOwnedMediaFile(media, media.fileName);
  const bool written = writeWhole(file, stored.bytes, stored.size);
  // close() is tested first so that it runs even after a failed write: a handle still open could
  // block the deletion below.
  if (!file.close() || !written) {
    deleteOwnedMediaFiles(media);
    showLoadFailure(player, layout);
    return 0;
  }
  return 1;
}

void stopAll(MediaState& media, int questionCount) {
  for (int i = 0; i < questionCount && i < kMaxQuestions; ++i) {
    if (media.slots[i].controls) media.slots[i].controls->stop();
  }
}

void onPlay(Player& player, int j) {
  MediaState& media = player.media;
  // Stopping comes before deleting, because a file that a player still holds open cannot be
  // deleted and would stay listed.
  stopAll(media, player.quiz.questionCount);
  deleteOwnedMediaFiles(media);
  // Set before the extraction, so it names this card even when no file could be made.
  media.current = j;
  if (extractMedia(player, kQuestionMediaResourceBase + j, static_cast<QuizLayout>(player.quiz.layout)) == 0) return;
  MediaSlot& slot = media.slots[j - 1];
  if (!slot.player || !slot.controls) return;
  slot.player->put_URL(wideString(media.fileName).get());
  slot.controls->play();
}

void onStop(MediaState& media) {
  // The stop button's own number is not used: onPlay stops every other player first, so the card
  // last played is the one to stop. 0 stands for none.
  if (media.current == 0) return;
  MediaSlot& slot = media.slots[media.current - 1];
  if (!slot.controls) return;
  slot.controls->stop();
  deleteOwnedMediaFiles(media);
}

void releasePlayers(MediaState& media) {
  for (MediaSlot& slot : media.slots) {
    slot.controls.reset();
    slot.player.reset();
    slot.host = nullptr;
  }
}

}  // namespace

void initMedia(Player& player) {
  if (!isMediaLayout(player.quiz.layout)) return;
  MediaState& media = player.media;
  media.atlModule.reset(LoadLibraryA("atl.dll"));
  // Without the library attachControl stays unset, and createPlayer then returns false.
  if (!media.atlModule) return;
  media.attachControl =
      reinterpret_cast<MediaState::AttachControl>(GetProcAddress(media.atlModule.get(), "AtlAxAttachControl"));
  media.com = initialiseCom();
}

void shutdownMedia(Player& player) {
  if (!isMediaLayout(player.quiz.layout)) return;
  MediaState& media = player.media;
  // The hosts went with the main window; the player references kept here are ours to release.
  releasePlayers(media);
  // The order matters: interface pointers are released while COM is still up, and the function
  // pointer is cleared before the library it points into is unloaded.
  media.com.reset();
  media.attachControl = nullptr;
  media.atlModule.reset();
}

bool createPlayer(HWND host, int questionIndex) {
  if (questionIndex < 0 || questionIndex >= kMaxQuestions) return false;
  MediaState& media = playerOf(host).media;
  MediaSlot& slot = media.slots[questionIndex];
  // Whatever the slot held is released first, so a failure below leaves it without a player, and
  // onPlay then starts nothing.
  slot.controls.reset();
  slot.player.reset();
  slot.host = host;
  IWMPPlayer* made = nullptr;
  HRESULT created = CoCreateInstance(kMediaPlayerClass, nullptr,
                                     CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                     kMediaPlayerInterface, reinterpret_cast<void**>(&made));
  // Owned from here on, so that the early return releases it.
  ComPtr<IWMPPlayer> player(made);
  if (created != S_OK || !player || media.attachControl == nullptr) return false;
  media.attachControl(player.get(), host, nullptr);
  IWMPControls* controls = nullptr;
  player->get_controls(&controls);
  slot.controls.reset(controls);
  // This mode hides the player's own buttons; the card's play and stop buttons take their place.
  player->put_uiMode(wideString("none").get());
  slot.player = std::move(player);
  return true;
}

void onMediaCommand(Player& player, WPARAM command) {
  if (!isMediaLayout(player.quiz.layout)) return;
  // The whole wParam is compared with the identifiers, so that only a plain click acts: its
  // notification code, in the high word, is 0.
  if (command > kPlayButtonBase && command <= kPlayButtonBase + kMaxQuestions) {
    // Identifiers start one past the base, so 6003 gives card 3.
    onPlay(player, static_cast<int>(command - kPlayButtonBase));
  } else if (command > kStopButtonBase && command <= kStopButtonBase + kMaxQuestions) {
    onStop(player.media);
  }
}

// Safe to repeat: names already deleted have left the list.
void deleteMediaFile(Player& player) { deleteOwnedMediaFiles(player.media); }

}  // namespace zorvi
