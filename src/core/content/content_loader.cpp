/*
 * Decodes each stored stream into a temporary buffer and hands the bytes to its reader, which
 * fills the one shared record. The order matters: answer lists and codes belong to questions, so
 * they come after the quiz content. A failure in the built-in block or the quiz content ends the
 * load, while failed answer lists are reported and passed over.
 */
#include "core/content/content_loader.h"

#include "core/content/builtin_block.h"
#include "core/content/content_format.h"
#include "core/content/scramble.h"

namespace zorvi {

namespace {

// A damaged resource is not read: it decodes as no bytes at all, which fails.
LzwDecoded decodeSource(const StoredBytes& source, const char* key, ReportFault report, ByteAllocator allocate) {
  if (source.damaged) return decodeStored(nullptr, 0, key, report, allocate);
  return decodeStored(source.bytes, source.size, key, report, allocate);
}

// A quiz of single answers carries no lists, and a missing resource is no fault.
void loadAnswerLists(QuizModel& quiz, const ContentSources& sources, ReportFault report, ByteAllocator allocate) {
  const StoredBytes& lists = sources.answerLists;
  // Damaged lists get past this test even without bytes, so damage is reported while absence stays
  // silent.
  if (!lists.damaged && (lists.bytes == nullptr || lists.size == 0)) return;
  LzwDecoded decoded = decodeSource(lists, sources.key, report, allocate);
  if (decoded.result != kLzwOk) {
    report(ContentFault::kAnswerListsFailed);
    return;
  }
  readAnswerLists(decoded.output.data(), decoded.output.size(), quiz);
}

}  // namespace

bool contentSetsBackground(ContentOutcome outcome) {
  // These outcomes are returned after readQuizContent or loadTestContent has run; the other two
  // return before either.
  return outcome == ContentOutcome::kLoaded || outcome == ContentOutcome::kTestContent ||
         outcome == ContentOutcome::kCodeListFailed;
}

ContentOutcome loadQuizContentFrom(QuizModel& quiz, const ContentSources& sources,
                                   ReportFault report, ByteAllocator allocate) {
  // No key is passed because buildBuiltInBlock stores its stream unscrambled.
  LzwDecoded builtIn = decodeStored(sources.builtInBlock, kBuiltInBlockSize, nullptr, report, allocate);
  if (builtIn.result != kLzwOk) {
    report(ContentFault::kBuiltInFailed);
    // A fresh record has a count of 2 and an empty list, so the count is cleared to match the
    // list.
    quiz.questionCount = 0;
    return ContentOutcome::kBuiltInFailed;
  }
  readBuiltInBlock(builtIn.output.data(), builtIn.output.size(), quiz);

  // Damaged content does not get the test quiz: it goes on to the decode below and fails there.
  if (!sources.quizContent.damaged && (sources.quizContent.bytes == nullptr || sources.quizContent.size == 0)) {
    report(ContentFault::kContentMissing);
    loadTestContent(quiz);
    return ContentOutcome::kTestContent;
  }
  LzwDecoded content = decodeSource(sources.quizContent, sources.key, report, allocate);
  if (content.result != kLzwOk) {
    report(ContentFault::kQuizContentFailed);
    quiz.questionCount = 0;
    return ContentOutcome::kQuizContentFailed;
  }
  readQuizContent(content.output.data(), content.output.size(), quiz);
  loadAnswerLists(quiz, sources, report, allocate);

  // A missing code list needs no test of its own: its empty input fails both decodes.
  LzwDecoded codes = decodeSource(sources.codeList, sources.key, report, allocate);
  if (codes.result != kLzwOk) {
    report(ContentFault::kCodeListFailed);
    return ContentOutcome::kCodeListFailed;
  }
  readCodeList(codes.output.data(), codes.output.size(), quiz);
  return ContentOutcome::kLoaded;
}

}  // namespace zorvi
