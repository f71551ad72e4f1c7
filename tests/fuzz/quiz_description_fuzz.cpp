// The quiz.toml loader over any text: every problem is a diagnostic (nothing escapes as an
// exception or a crash), and a description without errors packs into resources that the
// player's loader reads back as the record the description gives.
#include <cstring>
#include <string_view>

#include "authoring/description/quiz_description.h"
#include "authoring/packing/quiz_packing.h"
#include "core/content/content_loader.h"
#include "core/content/content_writer.h"
#include "core/content/scramble.h"
#include "fuzz_support.h"

using namespace zorvi;
using zorvi::fuzz::require;

namespace {

// Paths in the description resolve against a folder that holds nothing.
constexpr char kEmptyFolder[] = "/nonexistent-zorvi-fuzz";

// The loader's fault callback drops what it is told, because this target judges a load by its
// outcome and the record alone.
void ignoreFault(ContentFault) {}

// Gives the address of the first match's bytes inside `packed`, or null if no resource has that
// kind, so the result is usable only while `packed` lives and its resources stay put.
const Bytes* findData(const PackedQuiz& packed, PackedKind kind) {
  for (const PackedResource& packedResource : packed.resources) {
    if (packedResource.kind == kind) return &packedResource.resource.data;
  }
  return nullptr;
}

bool sameQuestions(const QuizModel& a, const QuizModel& b) {
  const Question* p = a.questions.first;
  const Question* q = b.questions.first;
  for (; p != nullptr && q != nullptr; p = p->next, q = q->next) {
    if (std::strcmp(p->answer1, q->answer1) != 0 || std::strcmp(p->answer2, q->answer2) != 0 ||
        std::strcmp(p->prompt, q->prompt) != 0) {
      return false;
    }
  }
  // The loop stops at the shorter list, so both must have ended here: with two questions against
  // three, `p` is null while `q` is not, and the lists differ.
  return p == nullptr && q == nullptr;
}

bool sameTexts(const QuizModel& a, const QuizModel& b) {
  if (std::strcmp(a.title, b.title) != 0 || std::strcmp(a.author, b.author) != 0 ||
      std::strcmp(a.explanation, b.explanation) != 0 || a.questionCount != b.questionCount) {
    return false;
  }
  // The counts were found equal above, so one bound serves both code arrays.
  for (int k = 0; k < a.questionCount; ++k) {
    if (std::strcmp(a.codes[k], b.codes[k]) != 0) return false;
  }
  return true;
}

void requirePackedLoads(const QuizDescription& description) {
  PackedQuiz packed;
  Diagnostics diagnostics;
  packQuiz(description, contentKey, nullptr, packed, diagnostics);
  // Packing can report errors of its own for a description that parsed without any; that is a
  // refusal, not a broken promise.
  if (diagnostics.hasErrors()) return;
  const Bytes* content = findData(packed, PackedKind::kQuizContent);
  const Bytes* codes = findData(packed, PackedKind::kCodeList);
  require(content != nullptr && codes != nullptr, "a packed quiz has its content and code list");

  uint8_t block[kBuiltInBlockSize];
  require(buildBuiltInBlock("https://example.org", "Fait avec Zorvi", block) == WriteResult::kOk,
          "the built-in block of the default texts can be made");
  // The sources are given the addresses of `block` and of bytes inside `packed`, so both must
  // outlive the load below.
  ContentSources sources;
  sources.builtInBlock = block;
  sources.quizContent = StoredBytes{content->data(), content->size()};
  sources.codeList = StoredBytes{codes->data(), codes->size()};
  // The same key that `packQuiz` was given above, so that the load can undo the packing.
  sources.key = contentKey;
  QuizModel loaded;
  require(loadQuizContentFrom(loaded, sources, ignoreFault) == ContentOutcome::kLoaded,
          "a packed quiz loads");
  // Filled straight from the description, without packing or loading, to give the round trip
  // something independent to be compared with.
  QuizModel expected;
  fillQuizModel(description, expected);
  require(sameTexts(expected, loaded) && sameQuestions(expected, loaded),
          "the player loads what the description says");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The explicit size matters: the input has no terminator and may hold zero bytes anywhere.
  std::string_view document(reinterpret_cast<const char*>(data), size);
  Diagnostics diagnostics;
  diagnostics.file = "quiz.toml";
  QuizDescription description = parseQuizDescription(document, kEmptyFolder, diagnostics);
  for (const Diagnostic& diagnostic : diagnostics.entries) {
    require(!diagnostic.message.empty(), "every diagnostic says something");
  }
  if (!diagnostics.hasErrors()) requirePackedLoads(description);
  return 0;
}
