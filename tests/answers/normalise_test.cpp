#include "core/answers/normalise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

// The whole grid, cell by cell, as the definition reads.
int gridDistance(const std::string& first, const std::string& second) {
  std::vector<std::vector<int>> grid(first.size() + 1, std::vector<int>(second.size() + 1));
  for (size_t i = 0; i <= first.size(); ++i) grid[i][0] = static_cast<int>(i);
  for (size_t j = 0; j <= second.size(); ++j) grid[0][j] = static_cast<int>(j);
  for (size_t i = 1; i <= first.size(); ++i) {
    for (size_t j = 1; j <= second.size(); ++j) {
      grid[i][j] = std::min({grid[i - 1][j] + 1, grid[i][j - 1] + 1,
                             grid[i - 1][j - 1] + (first[i - 1] == second[j - 1] ? 0 : 1)});
    }
  }
  return grid[first.size()][second.size()];
}

// Texts of every length up to the longest, from a few letters so that they share many.
TEST(EditDistance, AgreesWithTheWholeGrid) {
  std::mt19937 random(1252);
  const auto text = [&random](size_t length) {
    std::string made;
    for (size_t k = 0; k < length; ++k) made += static_cast<char>('A' + random() % 4);
    return made;
  };
  for (int round = 0; round < 300; ++round) {
    const std::string first = text(random() % (kMaxAnswerLength + 1));
    const std::string second = round % 3 == 0 ? first.substr(0, first.size() / 2) + text(random() % 20)
                                              : text(random() % (kMaxAnswerLength + 1));
    ASSERT_EQ(editDistance(first.c_str(), second.c_str()), gridDistance(first, second))
        << first.size() << " and " << second.size() << " characters";
  }
}

TEST(EditDistance, StaysWithinItsRowsForLongTexts) {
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
