#include "player/answers/answers_io.h"

#include <cstdio>
#include <string>

#include "core/answers/field_map.h"
#include "player/control_ids.h"
#include "player/files/fresh_file.h"
#include "player/panel/question_panel.h"
#include "player/player.h"

namespace zorvi {

namespace {

constexpr char kCaption[] = "Zorvi";
constexpr char kTemporarySuffix[] = ".tmp";

// A panel whose construction stopped early lacks fields, one of a quiz that did not load has
// none, and one that has closed has none left: saving any of them would blank the answers.
bool panelHasEveryField(const QuizState& quiz) {
  return quiz.questionPanel != nullptr && IsWindow(quiz.questionPanel) && quiz.game->holdsEveryField();
}

// What the player typed and has not had judged yet (a field that still has the focus) is saved
// too: the game learns every field's text first.
void takeTypedTexts(const QuizState& quiz) {
  QuizGame& game = *quiz.game;
  for (int f = 1; f <= game.fieldCount(); ++f) {
    char typed[kTextSize] = "";
    GetDlgItemTextA(quiz.questionPanel, kAnswerFieldBase + f, typed, sizeof typed);
    game.typeText(f, typed);
  }
}

// A read-only answers file is left alone, as if it could not be written (renaming over it would
// succeed on some systems).
bool isReadOnly(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The error of the first step that failed; 0 once the bytes are on the disk and the file closed.
DWORD writeAndFlush(ScopedHandle& file, const std::string& contents) {
  SetLastError(ERROR_WRITE_FAULT);  // what a short write without an error of its own counts as
  if (!writeWhole(file, contents.data(), static_cast<DWORD>(contents.size()))) return GetLastError();
  if (FlushFileBuffers(file.get()) == 0) return GetLastError();
  return file.close() ? 0 : GetLastError();
}

// A rename is a change of the folder, which some systems keep on the disk apart from the file:
// the folder is flushed too where it can be opened for it. Where it cannot, the rename's own
// write-through is all there is.
void flushFolderOf(const char* name) {
  char folder[MAX_PATH];
  char* fileName = nullptr;
  const DWORD length = GetFullPathNameA(name, sizeof folder, folder, &fileName);
  if (length == 0 || length >= sizeof folder || fileName == nullptr) return;
  *fileName = '\0';
  const ScopedHandle handle(CreateFileA(folder, GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (handle) FlushFileBuffers(handle.get());
}

// Writes the whole file beside the answers file first, under a name that was free (never a
// file or link that was there), and renames it over the answers file once it is complete and on
// the disk. The save counts as done only once the rename is too. Returns the error of the step
// that failed, 0 when none did.
DWORD replaceAnswersFile(const char* name, const std::string& contents) {
  char temporary[kTextSize + 16];
  ScopedHandle file(createFreshFile(name, kTemporarySuffix, temporary, sizeof temporary));
  if (!file) return GetLastError();
  DWORD error = writeAndFlush(file, contents);
  if (error == 0 && MoveFileExA(temporary, name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    error = GetLastError();
  }
  if (error == 0) {
    flushFolderOf(name);
    return 0;
  }
  file.reset();
  DeleteFileA(temporary);
  return error;
}

bool isDiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

enum class SaveOutcome {
  kSaved,
  kNothingToSave,  // no answers file name, or a panel without all its fields
  kFailed,         // the previous file, if any, stays as it was
  kDiskFull,       // the same, for want of room
};

SaveOutcome writeAnswers(const QuizState& quiz, char (&name)[kTextSize]) {
  if (!ownAnswersFileName(name) || !panelHasEveryField(quiz)) return SaveOutcome::kNothingToSave;
  makeRemainingRows(quiz.questionPanel);
  takeTypedTexts(quiz);
  const std::string contents = quiz.game->answersFileText();
  if (isReadOnly(name)) return SaveOutcome::kFailed;
  const DWORD error = replaceAnswersFile(name, contents);
  if (error == 0) return SaveOutcome::kSaved;
  return isDiskFull(error) ? SaveOutcome::kDiskFull : SaveOutcome::kFailed;
}

// Typing sets an edit control's modification flag; a written file holds every field's text.
bool changedSinceSaved(HWND field) { return SendMessageA(field, EM_GETMODIFY, 0, 0) != 0; }

void markFieldsSaved(const QuizState& quiz) {
  const int fieldCount = existingFieldCount(quiz);
  for (int f = 1; f <= fieldCount; ++f) {
    SendDlgItemMessageA(quiz.questionPanel, kAnswerFieldBase + f, EM_SETMODIFY, FALSE, 0);
  }
}

enum class SaveMoment { kAsked, kJudged, kClosing };

// Code page 1252, as escapes: this library is built without the player's execution character set.
constexpr char kSaveFailedText[] = "Les r\xE9ponses n'ont pas pu \xEAtre enregistr\xE9" "es dans %s.\n\n%s%s";
constexpr char kReadOnlyText[] =
    "Le fichier est peut-\xEAtre en lecture seule, ou son dossier prot\xE9g\xE9 en \xE9" "criture.";
constexpr char kDiskFullText[] = "Le disque est plein : il faut y lib\xE9rer de la place.";
constexpr char kStillShownText[] = " Vos r\xE9ponses restent affich\xE9" "es.";
constexpr char kRetriedText[] =
    " Vos r\xE9ponses restent affich\xE9" "es ; Zorvi r\xE9" "essaiera apr\xE8s chaque r\xE9ponse, sans "
    "r\xE9p\xE9ter ce message.";
constexpr char kClosingText[] =
    "\n\nLa fen\xEAtre se fermera quand vous cliquerez sur OK : recopiez d'abord vos r\xE9ponses si vous "
    "voulez les garder.";

void tellSaveFailed(HWND mainWindow, const char* name, bool diskFull, SaveMoment moment) {
  char path[MAX_PATH];
  const DWORD length = GetFullPathNameA(name, sizeof path, path, nullptr);
  if (length == 0 || length >= sizeof path) lstrcpynA(path, name, sizeof path);
  const char* after = moment == SaveMoment::kJudged ? kRetriedText
                      : moment == SaveMoment::kClosing ? kClosingText
                                                       : kStillShownText;
  char text[1024];
  std::snprintf(text, sizeof text, kSaveFailedText, path, diskFull ? kDiskFullText : kReadOnlyText, after);
  showPlayerMessage(mainWindow, text, kCaption, MB_OK);
}

// A judged answer is saved while its field loses the focus; a message box shown in the middle of
// that focus change would take the focus with it. Its failure is told just after, from the
// message loop (a timer of the main window), unless another message has told it first.
constexpr UINT_PTR kPendingFailureTimer = 1;

void cancelPendingFailure(SavingState& saving, HWND mainWindow) {
  if (saving.failurePending) KillTimer(mainWindow, kPendingFailureTimer);
  saving.failurePending = false;
}

void CALLBACK tellPendingFailure(HWND mainWindow, UINT, UINT_PTR, DWORD) {
  SavingState& saving = playerOf(mainWindow).saving;
  cancelPendingFailure(saving, mainWindow);
  tellSaveFailed(mainWindow, saving.pendingName, saving.pendingDiskFull, SaveMoment::kJudged);
}

void saveAndTell(const QuizState& quiz, SaveMoment moment) {
  char name[kTextSize];
  const SaveOutcome outcome = writeAnswers(quiz, name);
  if (outcome == SaveOutcome::kNothingToSave) return;
  // Only a panel with all its fields saves or fails, and it leads to the player.
  HWND mainWindow = GetAncestor(quiz.questionPanel, GA_ROOT);
  SavingState& saving = playerOf(mainWindow).saving;
  if (outcome == SaveOutcome::kSaved) {
    markFieldsSaved(quiz);
    saving.failureTold = false;
    cancelPendingFailure(saving, mainWindow);  // saved after all: nothing is lost
    return;
  }
  if (moment == SaveMoment::kJudged) {
    if (saving.failureTold) return;
    saving.failureTold = true;
    lstrcpynA(saving.pendingName, name, sizeof saving.pendingName);
    saving.pendingDiskFull = outcome == SaveOutcome::kDiskFull;
    saving.failurePending = SetTimer(mainWindow, kPendingFailureTimer, 0, tellPendingFailure) != 0;
    if (saving.failurePending) return;
  }
  // Set before the box shows: the field that loses the focus to the box is judged, and its failed
  // save is not told a second time.
  saving.failureTold = true;
  cancelPendingFailure(saving, mainWindow);
  tellSaveFailed(mainWindow, name, outcome == SaveOutcome::kDiskFull, moment);
}

}  // namespace

bool ownAnswersFileName(char (&name)[kTextSize]) {
  char modulePath[MAX_PATH] = "";
  const DWORD length = GetModuleFileNameA(nullptr, modulePath, sizeof modulePath);
  if (length == 0 || length >= sizeof modulePath) return false;  // none, or cut short
  return answersFileName(modulePath, name);
}

void saveAnswers(const QuizState& quiz) { saveAndTell(quiz, SaveMoment::kAsked); }

void saveJudgedAnswer(const QuizState& quiz, HWND field) {
  if (field == nullptr) return;
  if (GetParent(field) != quiz.questionPanel) {
    // Still being built: the field holds what the file holds. (Wine's edit controls count the
    // text they are created with as typed.)
    SendMessageA(field, EM_SETMODIFY, FALSE, 0);
    return;
  }
  if (changedSinceSaved(field)) saveAndTell(quiz, SaveMoment::kJudged);
}

void saveAnswersBeforeClosing(const QuizState& quiz) { saveAndTell(quiz, SaveMoment::kClosing); }

void loadAnswers(AnswersReader& reader, size_t limit) {
  closeAnswers(reader);
  char name[kTextSize];
  if (!ownAnswersFileName(name)) return;
  const ScopedHandle file(
      CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A missing or unreadable file holds no answers: every field starts empty.
  if (!file) return;
  reader.bytes.resize(limit);
  size_t size = 0;
  DWORD read = 0;
  while (size < limit && ReadFile(file.get(), &reader.bytes[size], static_cast<DWORD>(limit - size), &read, nullptr) &&
         read > 0) {
    size += read;
  }
  reader.bytes.resize(size);
  reader.cursor = AnswersCursor{reader.bytes.data(), reader.bytes.size(), 0};
}

void closeAnswers(AnswersReader& reader) {
  reader.bytes = std::string();
  reader.cursor = AnswersCursor{};
}

}  // namespace zorvi
