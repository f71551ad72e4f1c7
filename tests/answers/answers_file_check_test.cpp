/*
 * Feeds byte sequences to answersFileFault along with a small quiz and checks which fault comes
 * back, if any. The quiz matters because its answer slots set how many lines, and how many bytes,
 * a file may hold. A last test checks the French sentence that goes with a fault.
 */
#include "core/answers/answers_file_check.h"

#include <gtest/gtest.h>

#include <string>

#include "core/answers/answers_file.h"
#include "quiz_fixture.h"

namespace zorvi {
namespace {

// A list quiz of three questions: three answer lines.
TEST(AnswersFileFault, RefusesWhatCannotBeThisQuizsAnswers) {
  const auto quiz = makeQuiz(QuizLayout::list, 1, 3);
  // 259 characters and CR LF make 261 bytes, so three such lines fill the limit of 783. The "\n"
  // added in the last case would pass as an empty line at the end; only the size refuses it.
  const std::string longestLine = std::string(kTextSize - 1, 'x') + "\r\n";
  const struct {
    // A std::string, because some cases hold NUL bytes; these give their length, as a plain
    // literal would end at the first NUL.
    std::string file;
    AnswersFileFault fault;
  } cases[] = {
      {"Paris\r\nRome\r\nMadrid\r\n", AnswersFileFault::kNone},
      {"", AnswersFileFault::kNone},
      {"Paris\r\n", AnswersFileFault::kNone},
      {"Paris\nRome\nMadrid\n", AnswersFileFault::kNone},
      {"Paris\rRome\rMadrid\r", AnswersFileFault::kNone},  // read as one line: nothing after it
      {"P\xE2ris\tco\x9C" "ur\x80\xFF\r\n", AnswersFileFault::kNone},
      {"Paris\r\nRome\r\nMadrid\r\n\r\n\n", AnswersFileFault::kNone},  // empty lines after the last
      {std::string(300, 'x') + "\r\nRome\r\n", AnswersFileFault::kNone},  // a long line, cut as players cut it
      {"Paris\r\nRome\r\nMadrid\r\nLyon\r\n", AnswersFileFault::kTooManyLines},
      {"Paris\r\nRome\r\nMadrid\r\n \r\n", AnswersFileFault::kTooManyLines},
      {std::string("Paris\0\r\n", 8), AnswersFileFault::kNotText},
      {std::string("P\0a\0r\0i\0s\0\r\0\n\0", 14), AnswersFileFault::kNotText},  // UTF-16
      {"\x89PNG\r\n\x1A\n", AnswersFileFault::kNotText},
      {"Paris\x81\r\n", AnswersFileFault::kNotText},
      {"Paris\x7F\r\n", AnswersFileFault::kNotText},
      {"Paris\x1B\r\n", AnswersFileFault::kNotText},
      {longestLine + longestLine + longestLine, AnswersFileFault::kNone},  // the longest a player writes
      {longestLine + longestLine + longestLine + "\n", AnswersFileFault::kTooLarge},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answersFileFault(*quiz, c.file.data(), c.file.size()), c.fault) << c.file.substr(0, 40);
  }
}

TEST(AnswersFileFault, CountsEverySlotOfTwoAnswersACard) {
  const auto quiz = makeQuiz(QuizLayout::pictures, 2, 2);
  const std::string four = "a\r\nb\r\nc\r\nd\r\n";
  EXPECT_EQ(answersFileFault(*quiz, four.data(), four.size()), AnswersFileFault::kNone);
  // Two cards of two answers make four slots, so the line "e" is one too many.
  const std::string five = four + "e\r\n";
  EXPECT_EQ(answersFileFault(*quiz, five.data(), five.size()), AnswersFileFault::kTooManyLines);
}

TEST(AnswersFileFaultText, SaysEachFaultInFrenchAndNothingForNone) {
  EXPECT_EQ(answersFileFaultText(AnswersFileFault::kNone), nullptr);
  for (AnswersFileFault fault :
       {AnswersFileFault::kTooLarge, AnswersFileFault::kNotText, AnswersFileFault::kTooManyLines}) {
    // Stops here on a null text, since building a std::string from a null pointer is undefined.
    ASSERT_NE(answersFileFaultText(fault), nullptr);
    EXPECT_EQ(std::string(answersFileFaultText(fault)).find("Ce fichier "), 0U);
  }
}

}  // namespace
}  // namespace zorvi
