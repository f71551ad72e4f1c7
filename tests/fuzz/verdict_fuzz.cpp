// chooseVerdict over any two texts of at most 259 bytes (the input split in two): always one of
// the ten verdicts, the same verdict with its rule explained, and, once something is typed,
// "BRAVO" exactly when isAnswerRight says so (an empty field matches an empty answer for
// isAnswerRight, while its verdict stays "?").
#include <cstring>

#include "core/answers/verdict.h"
#include "core/content/quiz_model.h"
#include "fuzz_support.h"

using namespace zorvi;
using zorvi::fuzz::ByteSpan;
using zorvi::fuzz::isTerminated;
using zorvi::fuzz::require;

namespace {

bool isVerdict(Verdict verdict) {
  for (const Verdict known : kAllVerdicts) {
    if (verdict == known) return true;
  }
  return false;
}

// A quiz text as a field holds it: at most 259 bytes, up to the first zero byte.
void toText(ByteSpan bytes, char (&text)[kTextSize]) {
  size_t length = bytes.size < kTextSize - 1 ? bytes.size : kTextSize - 1;
  std::memcpy(text, bytes.data, length);
  text[length] = '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InputParts parts = fuzz::splitInput(data, size);
  char accepted[kTextSize];
  char typed[kTextSize];
  toText(parts.first, accepted);
  toText(parts.second, typed);

  const Verdict verdict = chooseVerdict(accepted, typed);
  require(isVerdict(verdict), "chooseVerdict gives one of the ten verdicts");
  VerdictChoice explained = chooseVerdictExplained(accepted, typed);
  require(explained.verdict == verdict, "the explained verdict is the verdict");
  require(isTerminated(explained.rule, kVerdictRuleSize), "the rule ends within its buffer");
  if (verdict != Verdict::empty) {
    require(isAnswerRight(accepted, typed) == (verdict == Verdict::right),
            "isAnswerRight is true exactly for \"BRAVO\"");
  }
  return 0;
}
