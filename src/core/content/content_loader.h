// The whole of loading the quiz content, over bytes the platform layer has found: the built-in
// block and the stored "PATCH" resources 104, 105 and, in a quiz with lists of answers, 106. Problems are reported and loading stops
// there, leaving the record as far as it got; the loader never ends the program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_buffer.h"
#include "core/content/content_faults.h"
#include "core/content/quiz_model.h"

namespace zorvi {

// One stored resource as the program carries it; a missing resource has no bytes and size 0. A
// damaged one claims more bytes than the program holds: it is not read, and fails as bytes that
// do not decode would.
struct StoredBytes {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  bool damaged = false;
};

struct ContentSources {
  const uint8_t* builtInBlock = nullptr;  // kBuiltInBlockSize bytes
  StoredBytes quizContent;                // "PATCH" 104
  StoredBytes codeList;                   // "PATCH" 105
  StoredBytes answerLists;                // "PATCH" 106, missing in a quiz of single answers
  const char* key = nullptr;              // kContentKeyLength characters, normally contentKey
};

enum class ContentOutcome {
  kLoaded,             // everything loaded
  kBuiltInFailed,      // constructor defaults, questionCount 0
  kTestContent,        // resource 104 missing or empty: built-in texts and the test content
  kQuizContentFailed,  // built-in texts, otherwise constructor defaults, questionCount 0
  kCodeListFailed,     // everything but the codes
};

// Whether the content set the background colour, so that the player makes its background brush
// again from backgroundRed, backgroundGreen and backgroundBlue.
bool contentSetsBackground(ContentOutcome outcome);

// Fills a freshly constructed record. The answer lists are read right after the QuizContent;
// lists that do not decode are reported, and the quiz is then judged by the first answers alone.
// Every fault goes through `report` (not null), in the order the player shows them. The sources are only read, and not kept after the call.
ContentOutcome loadQuizContentFrom(QuizModel& quiz, const ContentSources& sources,
                                   ReportFault report, ByteAllocator allocate = heapAllocate);

}  // namespace zorvi
