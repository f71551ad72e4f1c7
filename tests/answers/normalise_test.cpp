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

std::string folded(const char* text) {
  char form[kTextSize];
  foldAnswer(text, form);
  return form;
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

TEST(FoldAnswer, GivesTheFormFrenchIsTypedIn) {
  struct Case {
    const char* text;
    const char* form;
  };
  const Case cases[] = {
      {"\xE9t\xE9", "\xC9T\xC9"},                  // été -> ÉTÉ
      {"c\x9C" "ur", "COEUR"},                      // cœur
      {"C\x8C" "UR", "COEUR"},                      // CŒUR
      {"\x9C" "uf", "OEUF"},                        // œuf
      {"\xE6" "on \xC6", "AEON AE"},               // æon Æ
      {"\x9A\x9E\xFF", "\x8A\x8E\x9F"},            // šžÿ -> ŠŽŸ
      {"\x8A\x8E\x9F", "\x8A\x8E\x9F"},
      {"\xDF", "\xDF"},                              // ß has no capital of its own
      {"\xF7\xD7", "\xF7\xD7"},                      // ÷ and × stay themselves
      {"n\x92" "ai", "N'AI"},                       // n’ai
      {"\x91" "a\xB4" "b`c'", "'A'B'C'"},            // ‘ ´ ` '
      {"\xFE\xE0", "\xDE\xC0"},                      // þà -> ÞÀ
      {"az{@AZ", "AZ{@AZ"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(folded(c.text), c.form) << c.text;
}

TEST(FoldAnswer, CutsAnExpandedFormAtTheLongestText) {
  // 259 œ spell 518 bytes: the form keeps whole ligatures up to 259 bytes and no half of one.
  const std::string ligatures(kMaxAnswerLength, '\x9C');
  const std::string form = folded(ligatures.c_str());
  EXPECT_EQ(form.size(), static_cast<size_t>(kMaxAnswerLength - 1));
  EXPECT_EQ(form.substr(0, 4), "OEOE");
  EXPECT_EQ(form.back(), 'E');

  const std::string oneMore = std::string(kMaxAnswerLength - 1, 'a') + "\x9C";
  EXPECT_EQ(folded(oneMore.c_str()), std::string(kMaxAnswerLength - 1, 'A'));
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
