// What the content loader tells the player went wrong. The player words each fault and shows it;
// the core holds no text of its windows.
#pragma once

namespace zorvi {

enum class ContentFault {
  kBuiltInFailed,      // the built-in block does not decode
  kContentMissing,     // "PATCH" 104 is missing or empty
  kQuizContentFailed,  // "PATCH" 104 does not decode
  kCodeListFailed,     // "PATCH" 105 does not decode
  kAnswerListsFailed,  // the other accepted answers' lists do not decode
  kOutOfMemory,        // a decode cannot get its output buffer
};

// Tells of one fault (the player: a message box with an OK button).
using ReportFault = void (*)(ContentFault fault);

}  // namespace zorvi
