#include "player/shell/answers_claim.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "player/answers/answers_io.h"
#include "player/player.h"

namespace zorvi {

namespace {

// Code page 1252, as escapes: this library is built without the player's execution character set.
constexpr char kAlreadyOpenText[] =
    "Ce quiz est d\xE9j\xE0 ouvert dans une autre fen\xEAtre : ses r\xE9ponses y sont enregistr\xE9" "es.";

// The block's name: the answers file's full path, upper-cased as the file system compares names,
// hashed (FNV-1a) into a name that has no backslash of its own.
bool claimName(char (&name)[64]) {
  char file[kTextSize];
  if (!ownAnswersFileName(file)) return false;
  char path[MAX_PATH];
  const DWORD length = GetFullPathNameA(file, sizeof path, path, nullptr);
  if (length == 0 || length >= sizeof path) return false;
  CharUpperBuffA(path, length);
  uint64_t hash = 0xcbf29ce484222325u;
  for (DWORD i = 0; i < length; ++i) {
    hash = (hash ^ static_cast<unsigned char>(path[i])) * 0x100000001b3u;
  }
  std::snprintf(name, sizeof name, "Local\\ZorviAnswers-%016llx", static_cast<unsigned long long>(hash));
  return true;
}

void bringForward(const AnswersClaim& claim) {
  HWND window = nullptr;
  if (claim.view) std::memcpy(&window, claim.view.get(), sizeof window);
  if (window == nullptr || !IsWindow(window)) {
    showPlayerMessage(nullptr, kAlreadyOpenText, "Zorvi", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

}  // namespace

bool claimAnswersFile(AnswersClaim& claim) {
  char name[64];
  if (!claimName(name)) return true;
  claim.block.reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(HWND), name));
  // Without the block no other player can be found either: this one plays on.
  if (!claim.block) return true;
  const bool taken = GetLastError() == ERROR_ALREADY_EXISTS;
  claim.view.reset(MapViewOfFile(claim.block.get(), FILE_MAP_WRITE, 0, 0, sizeof(HWND)));
  if (!taken) return true;
  bringForward(claim);
  return false;
}

void publishMainWindow(const AnswersClaim& claim, HWND mainWindow) {
  if (claim.view) std::memcpy(const_cast<void*>(claim.view.get()), &mainWindow, sizeof mainWindow);
}

}  // namespace zorvi
