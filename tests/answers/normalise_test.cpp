#include "core/answers/normalise.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace zorvi {
namespace {

std::string trimmed(std::string text) {
  trimSpaces(text.data());
  return text.c_str();
}

std::string upcased(std::string text) {
  upcaseAnswer(text.data());
  return text;
}

std::string sorted(std::string text) {
  sortLetters(text.data());
  return text;
}

TEST(TrimSpaces, RemovesOnlyOuterPlainSpaces) {
  EXPECT_EQ(trimmed("  LA MER  "), "LA MER");
  EXPECT_EQ(trimmed("   "), "");
  EXPECT_EQ(trimmed(" "), "");
  EXPECT_EQ(trimmed(""), "");
  EXPECT_EQ(trimmed("MER\t"), "MER\t");
  EXPECT_EQ(trimmed("\xA0MER"), "\xA0MER");
  EXPECT_EQ(trimmed(" LA  MER"), "LA  MER");
}

TEST(UpcaseAnswer, FollowsTheAnswerRule) {
  EXPECT_EQ(upcased("\xE9t\xE9"), "\xC9T\xC9");     // été -> ÉTÉ
  EXPECT_EQ(upcased("c\x9C" "ur"), "C\x9C" "UR");  // cœur -> CœUR: œ is below 224
  EXPECT_EQ(upcased("\xF7"), "\xD7");               // ÷ -> ×
  EXPECT_EQ(upcased("\xFF"), "\xDF");               // ÿ -> ß
  EXPECT_EQ(upcased("az{`@AZ"), "AZ{`@AZ");
}

TEST(EditDistance, CountsUnitEditsWithoutTransposition) {
  EXPECT_EQ(editDistance("", "ABC"), 3);
  EXPECT_EQ(editDistance("ABC", ""), 3);
  EXPECT_EQ(editDistance("CHAT", "CHATS"), 1);
  EXPECT_EQ(editDistance("CHAT", "CAHT"), 2);
  EXPECT_EQ(editDistance("NIL", "NIL"), 0);
  EXPECT_EQ(editDistance("KITTEN", "SITTING"), 3);
}

// Texts in buffers of exactly their own size, so that a read past them is caught by the sanitizer.
std::unique_ptr<char[]> filledText(size_t length, char fill) {
  std::unique_ptr<char[]> text(new char[length + 1]);
  std::memset(text.get(), fill, length);
  text[length] = '\0';
  return text;
}

TEST(EditDistance, StaysWithinTheGridForLongTexts) {
  const auto longest = filledText(kMaxAnswerLength, 'A');
  const auto other = filledText(kMaxAnswerLength, 'B');
  EXPECT_EQ(editDistance(longest.get(), other.get()), kMaxAnswerLength);
  EXPECT_EQ(editDistance(longest.get(), ""), kMaxAnswerLength);

  // Only the first 259 bytes count: the tail of an over-long text is not compared.
  const auto tooLong = filledText(400, 'A');
  EXPECT_EQ(editDistance(tooLong.get(), longest.get()), 0);
  EXPECT_EQ(editDistance(other.get(), tooLong.get()), kMaxAnswerLength);
  EXPECT_EQ(editDistance(tooLong.get(), ""), kMaxAnswerLength);
}

TEST(SortLetters, OrdersBytesAsSignedValues) {
  EXPECT_EQ(sorted("CHAT"), "ACHT");
  EXPECT_EQ(sorted("\xC9T\xC9 A"), "\xC9\xC9 AT");  // ÉTÉ A -> ÉÉ AT
  EXPECT_EQ(sorted("B-A"), "-AB");
  EXPECT_EQ(sorted("Z"), "Z");
  EXPECT_EQ(sorted(""), "");
}

TEST(ContainmentScan, TellsLongerFromShorter) {
  struct Case {
    const char* accepted;
    const char* typed;
    int result;
  };
  const Case cases[] = {
      {"PARIS", "PARISIENNE", 2},
      {"PARISIENNE", "PARIS", -2},
      {"PARIS", "LONDRES", 0},
      {"PARIS", "PARIS", 2},
      {"PARIS", "", -1},
      {"", "PARIS", 1},
      {"", "", 1},
      {"PARIS", "VILLE DE PARIS", 2},
      // The scan resumes where a failed partial match stopped, never inside it.
      {"ANANAS", "ANANANAS!!!", 0},
      {"ANANAS", "ANANAS ANANAS", 2},
      {"AAB", "AAAB", 0},
      {"AAB", "AXAAB", 2},
      {"LONDRES", "PARIS", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(containmentScan(c.accepted, c.typed), c.result) << c.accepted << " / " << c.typed;
  }
}

TEST(ComparisonForm, TrimsCutsAndUpcases) {
  char form[kTextSize];
  comparisonForm("  paris ", form);
  EXPECT_STREQ(form, "PARIS");

  const auto tooLong = filledText(400, 'a');
  comparisonForm(tooLong.get(), form);
  EXPECT_EQ(std::strlen(form), static_cast<size_t>(kMaxAnswerLength));
  EXPECT_EQ(form[0], 'A');

  acceptedForm(" paris ", form);
  EXPECT_STREQ(form, " PARIS ");
}

}  // namespace
}  // namespace zorvi
