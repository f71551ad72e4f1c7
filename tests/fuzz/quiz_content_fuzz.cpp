// The content parser and the whole loader. The input's first byte chooses what the rest is
// (split in two: the QuizContent part, then the CodeList part):
// - bit 0 clear: decoded content. It is read directly, and also written as stored resources
//   (scrambled when bit 1 is set) and loaded: both records must be the same.
// - bit 0 set: stored resources as a damaged program would carry them, loaded as they are.
// Either way the record keeps its promises: texts end within their fields, at most 96 questions,
// a list no longer than the count says, links that agree.
#include <cstring>
#include <vector>

#include "core/content/content_format.h"
#include "core/content/content_loader.h"
#include "core/content/content_writer.h"
#include "core/content/lzw_decoder.h"
#include "core/content/scramble.h"
#include "fuzz_support.h"

using namespace zorvi;
using zorvi::fuzz::ByteSpan;
using zorvi::fuzz::isTerminated;
using zorvi::fuzz::require;

namespace {

constexpr uint8_t kStoredInput = 1;
constexpr uint8_t kScrambled = 2;

void ignoreFault(ContentFault) {}

const uint8_t* builtInBlock() {
  static uint8_t block[kBuiltInBlockSize];
  static bool made = buildBuiltInBlock("https://example.org", "Fait avec Zorvi", block) == WriteResult::kOk;
  require(made, "the built-in block of the default texts can be made");
  return block;
}

void requireRecord(const QuizModel& quiz) {
  require(quiz.questionCount >= 0 && quiz.questionCount <= kMaxQuestions, "at most 96 questions");
  const char* const texts[] = {quiz.title, quiz.author, quiz.explanation, quiz.answerCaption1,
                               quiz.answerCaption2};
  for (const char* text : texts) require(isTerminated(text, kTextSize), "a quiz text ends in its field");
  for (const char* code : quiz.codes) require(isTerminated(code, kTextSize), "a code ends in its field");
  require(isTerminated(quiz.linkText, kLinkSize), "the link ends in its field");
  require(isTerminated(quiz.footerText, kFooterSize), "the footer ends in its field");
  int listed = 0;
  const Question* previous = nullptr;
  for (const Question* q = quiz.questions.first; q != nullptr; previous = q, q = q->next, ++listed) {
    require(q->prev == previous, "each question links back to the one before");
    for (const char* text : {q->answer1, q->answer2, q->prompt, q->rewardText}) {
      require(isTerminated(text, kTextSize), "a question text ends in its field");
    }
  }
  require(quiz.questions.last == previous, "the list ends at its last question");
  // The test content counts seven questions and lists two.
  require(listed <= quiz.questionCount || (listed == 2 && quiz.questionCount == 7),
          "the list holds no more questions than the count");
}

bool sameQuestion(const Question& a, const Question& b) {
  return std::strcmp(a.answer1, b.answer1) == 0 && std::strcmp(a.answer2, b.answer2) == 0 &&
         std::strcmp(a.prompt, b.prompt) == 0 && std::strcmp(a.rewardText, b.rewardText) == 0;
}

bool sameContent(const QuizModel& a, const QuizModel& b) {
  if (a.layout != b.layout || a.questionCount != b.questionCount ||
      a.answersPerQuestion != b.answersPerQuestion || a.rewardMode != b.rewardMode ||
      a.backgroundRed != b.backgroundRed || a.backgroundGreen != b.backgroundGreen ||
      a.backgroundBlue != b.backgroundBlue || std::strcmp(a.title, b.title) != 0 ||
      std::strcmp(a.author, b.author) != 0 || std::strcmp(a.explanation, b.explanation) != 0 ||
      std::strcmp(a.answerCaption1, b.answerCaption1) != 0 ||
      std::strcmp(a.answerCaption2, b.answerCaption2) != 0) {
    return false;
  }
  for (int k = 0; k < a.questionCount; ++k) {
    if (std::strcmp(a.codes[k], b.codes[k]) != 0) return false;
  }
  const Question* p = a.questions.first;
  const Question* q = b.questions.first;
  for (; p != nullptr && q != nullptr; p = p->next, q = q->next) {
    if (!sameQuestion(*p, *q)) return false;
  }
  return p == nullptr && q == nullptr;
}

ContentOutcome load(QuizModel& quiz, ByteSpan content, ByteSpan codes) {
  ContentSources sources;
  sources.builtInBlock = builtInBlock();
  sources.quizContent = StoredBytes{content.data, content.size};
  sources.codeList = StoredBytes{codes.data, codes.size};
  sources.key = contentKey;
  return loadQuizContentFrom(quiz, sources, ignoreFault);
}

bool encode(ByteSpan plain, const char* key, std::vector<uint8_t>& stored) {
  if (plain.size == 0 || plain.size > kLzwMaxOutput) return false;
  std::vector<uint8_t> bytes(plain.data, plain.data + plain.size);
  return encodeStoredResource(bytes, key, stored) == WriteResult::kOk;
}

void readDecoded(ByteSpan content, ByteSpan codes, bool scrambled) {
  QuizModel direct;
  readQuizContent(content.data, content.size, direct);
  readCodeList(codes.data, codes.size, direct);
  requireRecord(direct);

  QuizModel block;
  readBuiltInBlock(content.data, content.size, block);
  requireRecord(block);

  std::vector<uint8_t> storedContent, storedCodes;
  const char* key = scrambled ? contentKey : nullptr;
  if (!encode(content, key, storedContent) || !encode(codes, key, storedCodes)) return;
  QuizModel loaded;
  ContentOutcome outcome = load(loaded, {storedContent.data(), storedContent.size()},
                                {storedCodes.data(), storedCodes.size()});
  require(outcome == ContentOutcome::kLoaded, "written resources load");
  requireRecord(loaded);
  require(sameContent(direct, loaded), "written and loaded content is the content read directly");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  fuzz::InputParts parts = fuzz::splitInput(data + 1, size - 1);
  if (mode & kStoredInput) {
    QuizModel quiz;
    load(quiz, parts.first, parts.second);
    requireRecord(quiz);
  } else {
    readDecoded(parts.first, parts.second, (mode & kScrambled) != 0);
  }
  return 0;
}
