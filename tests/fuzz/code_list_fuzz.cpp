// readCodeList over any decoded bytes: every code of the 96 questions ends within its field and
// holds no CR.
#include <cstring>

#include "core/content/content_format.h"
#include "fuzz_support.h"

using namespace zorvi;
using zorvi::fuzz::isTerminated;
using zorvi::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuizModel quiz;
  quiz.questionCount = kMaxQuestions;
  std::memset(quiz.codes, 'x', sizeof quiz.codes);
  readCodeList(data, size, quiz);
  for (const char* code : quiz.codes) {
    require(isTerminated(code, kTextSize), "a code ends within its field");
    require(std::strchr(code, '\r') == nullptr, "a code holds no CR");
  }
  return 0;
}
