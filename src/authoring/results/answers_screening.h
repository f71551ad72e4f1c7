// Whether a file can be a pupil's answers file of a quiz at all: what the player writes is code
// page 1252 text with one CR LF line per answer slot. The players' own check (answers_file_check)
// decides, after a look for text that an editor saved again in UTF-8. A file that cannot be is
// listed with its reason, never counted.
#pragma once

#include "authoring/files/bytes.h"
#include "core/content/quiz_model.h"

namespace zorvi {

enum class FileRejection {
  kNone,
  kNotText,        // not a .txt file
  kUnnamed,        // neither its name nor its folder's gives a pupil's
  kUnreadable,
  kTooLarge,
  kEmpty,
  kBinary,         // control bytes no typed text holds, or bytes code page 1252 leaves unassigned
  kNotCp1252,      // UTF-8 or UTF-16 text
  kTooManyLines,   // more lines than the quiz has answer slots: another quiz's answers
};

// Larger than any answers file: 192 lines of 259 characters.
constexpr uint64_t kAnswersFileReadLimit = 1 << 20;

// The reason of a rejection: for zorvi's messages (to be translated by tr()), and in French for the
// report, which is French whatever the teacher's language.
const char* rejectionReason(FileRejection rejection);
const char* rejectionReasonFrench(FileRejection rejection);

// kNone, kEmpty, kBinary, kNotCp1252 or kTooManyLines.
FileRejection screenAnswersFile(const QuizModel& quiz, const Bytes& bytes);

}  // namespace zorvi
