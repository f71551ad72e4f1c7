// readAnswerLine over any answers file: lines of at most 55 bytes, taken from the file as they
// stand up to their CR, a read position that only moves forward and stays within the data, and
// empty lines once the data is used up.
#include <cstring>

#include "core/answers/answers_file.h"
#include "core/quiz_facts.h"
#include "fuzz_support.h"

using namespace zorvi;
using zorvi::fuzz::require;

namespace {

// Enough reads to go through the longest file the player writes and past its end.
constexpr int kReads = 2 * kMaxQuestions + 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AnswersCursor cursor{reinterpret_cast<const char*>(data), size, 0};
  for (int i = 0; i < kReads; ++i) {
    const size_t before = cursor.position;
    char line[kTextSize];
    std::memset(line, 'x', sizeof line);
    readAnswerLine(cursor, line);
    const size_t length = strnlen(line, sizeof line);
    require(length <= static_cast<size_t>(kAnswerFieldLength), "a line holds at most 55 bytes");
    require(cursor.position >= before && cursor.position <= size,
            "the read position moves forward within the data");
    require(std::memchr(line, '\r', length) == nullptr, "a line stops at its CR");
    require(before < size || length == 0, "past the data every line is empty");
    require(std::memcmp(line, cursor.data + before, length) == 0,
            "a line is the file's bytes as they stand");
    require(cursor.position > before || before == size, "every read moves on until the end");
  }
  return 0;
}
