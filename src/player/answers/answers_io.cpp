#include "player/answers/answers_io.h"

#include <cstdio>
#include <string>

#include "core/answers/field_map.h"
#include "core/panel/control_ids.h"

namespace zorvi {

namespace {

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
  ScopedHandle file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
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

namespace {

// Maps the opened file whole; false when it cannot be mapped (an empty file cannot).
bool mapAnswers(AnswersReader& reader) {
  LARGE_INTEGER size;
  if (GetFileSizeEx(reader.file.get(), &size) == 0) return false;
  reader.mapping.reset(CreateFileMappingA(reader.file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!reader.mapping) return false;
  reader.view.reset(MapViewOfFile(reader.mapping.get(), FILE_MAP_READ, 0, 0, 0));
  if (!reader.view) return false;
  // The low 32 bits of the size, as the format has it; the view covers at least that much.
  reader.cursor = AnswersCursor{static_cast<const char*>(reader.view.get()), static_cast<DWORD>(size.QuadPart), 0};
  return true;
}

}  // namespace

void loadAnswers(AnswersReader& reader) {
  closeAnswers(reader);
  char name[kTextSize];
  if (!ownAnswersFileName(name)) return;
  reader.file.reset(
      CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A missing or unmappable file holds no answers: every field starts empty.
  if (reader.file && !mapAnswers(reader)) closeAnswers(reader);
}

void closeAnswers(AnswersReader& reader) {
  reader.view.reset();
  reader.mapping.reset();
  reader.file.reset();
  reader.cursor = AnswersCursor{};
}

}  // namespace zorvi
