#include "player/answers/answers_io.h"

#include <cstdio>
#include <string>

#include "core/answers/field_map.h"
#include "core/panel/control_ids.h"

namespace zorvi {

namespace {

// A file handle owned by one scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { close(); }

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // False when closing fails, which may mean the last bytes never reached the file.
  bool close() {
    if (!valid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// The answers file's name for this program, in the working directory.
bool ownAnswersFileName(char (&name)[kTextSize]) {
  char modulePath[MAX_PATH] = "";
  const DWORD length = GetModuleFileNameA(nullptr, modulePath, sizeof modulePath);
  if (length == 0 || length >= sizeof modulePath) return false;  // none, or cut short
  return answersFileName(modulePath, name);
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

bool writeFile(const char* path, const std::string& contents) {
  FileHandle file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  DWORD written = 0;
  const DWORD size = static_cast<DWORD>(contents.size());
  const bool complete = WriteFile(file.get(), contents.data(), size, &written, nullptr) != 0 && written == size;
  const bool flushed = complete && FlushFileBuffers(file.get()) != 0;
  return file.close() && flushed;
}

}  // namespace

void saveAnswers(const QuizState& quiz) {
  char name[kTextSize];
  // A panel whose construction stopped early lacks fields, and one of a quiz that did not load has
  // none: saving either would blank the answers an earlier run kept.
  if (!ownAnswersFileName(name) || quiz.questionPanel == nullptr || !quiz.game->holdsEveryField() ||
      isReadOnly(name)) {
    return;
  }
  takeTypedTexts(quiz);
  const std::string contents = quiz.game->answersFileText();
  if (contents.empty()) return;  // too long to be written
  // Beside the answers file, so that replacing it is a rename within one folder.
  char temporary[kTextSize + 4];
  std::snprintf(temporary, sizeof temporary, "%s.tmp", name);
  if (!writeFile(temporary, contents) ||
      MoveFileExA(temporary, name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    DeleteFileA(temporary);
  }
}

AnswersReader::~AnswersReader() { closeAnswers(*this); }

namespace {

// Maps the opened file whole; false when it cannot be mapped (an empty file cannot).
bool mapAnswers(AnswersReader& reader) {
  LARGE_INTEGER size;
  if (GetFileSizeEx(reader.file, &size) == 0) return false;
  reader.mapping = CreateFileMappingA(reader.file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (reader.mapping == nullptr) return false;
  reader.view = MapViewOfFile(reader.mapping, FILE_MAP_READ, 0, 0, 0);
  if (reader.view == nullptr) return false;
  // The low 32 bits of the size, as the format has it; the view covers at least that much.
  reader.cursor = AnswersCursor{static_cast<const char*>(reader.view), static_cast<DWORD>(size.QuadPart), 0};
  return true;
}

}  // namespace

void loadAnswers(AnswersReader& reader) {
  closeAnswers(reader);
  char name[kTextSize];
  if (!ownAnswersFileName(name)) return;
  reader.file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A missing or unmappable file holds no answers: every field starts empty.
  if (reader.file != INVALID_HANDLE_VALUE && !mapAnswers(reader)) closeAnswers(reader);
}

void closeAnswers(AnswersReader& reader) {
  if (reader.view != nullptr) UnmapViewOfFile(reader.view);
  if (reader.mapping != nullptr) CloseHandle(reader.mapping);
  if (reader.file != INVALID_HANDLE_VALUE) CloseHandle(reader.file);
  reader.view = nullptr;
  reader.mapping = nullptr;
  reader.file = INVALID_HANDLE_VALUE;
  reader.cursor = AnswersCursor{};
}

}  // namespace zorvi
