#include "core/answers/verdict.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>

namespace zorvi {
namespace {

struct VerdictCase {
  const char* accepted;
  const char* typed;
  const char* verdict;
};

// Accented samples in code page 1252: é = \xE9, É = \xC9.
const VerdictCase kVerdictCases[] = {
    // Nothing typed.
    {"Paris", " paris ", "BRAVO"},
    {"Paris", "   ", "?"},
    {"Paris", "", "?"},
    {"", "", "?"},
    {"", "x", "FAUX"},
    // Accepted answers of at most 3 characters get no hints.
    {"Nil", "nil", "BRAVO"},
    {"Nil", "Nill", "FAUX"},
    {"Nil", "Lin", "FAUX"},
    {"\xC9t\xE9", "\xE9t\xE9", "BRAVO"},
    {"Lion", "Lian", "Quasiment"},
    {"Lion", "Loin", "Anagramme"},
    // Accents stay significant.
    {"M\xE9" "diterran\xE9" "e", "Mediterranee", "Presque"},
    // The anagram test comes before the one- and two-edit hints.
    {"Chien", "Niche", "Anagramme"},
    {"Chien", "Chine", "Anagramme"},
    {"Abcd", "Abdc", "Anagramme"},
    {"Cheval", "Chevak", "Quasiment"},
    {"Paris", "paris!", "Quasiment"},
    {"Cheval", "Chevaux", "Presque"},
    // Typed text containing the answer: up to 10 more is too long, 11 to 20 near, then wrong.
    {"Paris", "Parisienne", "Trop long"},
    {"Paris", "Paris 123", "Trop long"},
    {"Napol\xE9on", "Napol\xE9on Bonaparte", "Trop long"},
    {"Napol\xE9on", "Napol\xE9on Bonaparte!", "Pas loin"},
    {"Napol\xE9on", "Napol\xE9on Bonaparte Ier", "Pas loin"},
    {"Napol\xE9on", "Napol\xE9on Bonaparte Ier, 1769", "Pas loin"},
    {"Napol\xE9on", "Napol\xE9on Bonaparte Ier, 1769.", "FAUX"},
    // The scan resumes where a failed partial match stopped, so this containment goes unseen.
    {"Ananas", "Anananas!!!", "FAUX"},
    // Typed text lying within an answer of at least 10 characters: above 70 % too short, above
    // 50 % near; the bounds themselves fall to the lower branch.
    {"Constantinople", "Constantin", "Trop court"},
    {"Constantinople", "Constant", "Pas loin"},
    {"Constantinople", "Const", "FAUX"},
    {"Strasbourg", "Strasbo", "Pas loin"},
    {"Strasbourg", "Strasb", "Pas loin"},
    {"Strasbourg", "Stras", "FAUX"},
    {"Strasbourg", "  strasbo  ", "Pas loin"},
    {"Marseille", "Marse", "FAUX"},
    {"Marseille", "Marsei", "FAUX"},
    // Several edits: more than 80 % of the longer length untouched.
    {"Christophe Colomb", "Cristophe Colon", "y a de l'id\xE9" "e"},
    {"Christophe Colomb", "Cristof Colon", "FAUX"},
    {"ABCDEFGHIJKLMNO", "XBCDEFGXIJKLMNY", "FAUX"},
    {"ABCDEFGHIJKLMNOP", "XBCDEFGXIJKLMNOY", "y a de l'id\xE9" "e"},
    {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNXYZ", "y a de l'id\xE9" "e"},
    // Accepted answers are never trimmed: a stray space makes them unmatchable.
    {"Paris ", "Paris", "Quasiment"},
    {"  Nil", "nil", "Presque"},
    // French as a keyboard types it: œ as oe, æ as ae, ’ as '; œ = \x9C, Œ = \x8C, ’ = \x92.
    {"c\x9C" "ur", "coeur", "BRAVO"},
    {"c\x9C" "ur", "c\x9C" "ur", "BRAVO"},
    {"c\x9C" "ur", "C\x8C" "UR", "BRAVO"},
    {"C\x8C" "UR", "c\x9C" "ur", "BRAVO"},
    {"\x9C" "uf", "oeuf", "BRAVO"},
    {"\x9C" "uf", "oeufs", "Quasiment"},
    {"n\x92" "ai", "n'ai", "BRAVO"},
    {"l\x92" "\xE9t\xE9", "L`\xC9T\xC9", "BRAVO"},
    {"\xE6" "quo", "aequo", "BRAVO"},
    {"\x9A" "koda", "\x8A" "KODA", "BRAVO"},
    {"\xFF\xFF\xFF\xFF", "\x9F\x9F\x9F\x9F", "BRAVO"},
    {"\xFF\xFF\xFF\xFF", "\xDF\xDF\xDF\xDF", "FAUX"},
    {"\xF7", "\xD7", "FAUX"},
    {"\xF7", "\xF7", "BRAVO"},
};

TEST(ChooseVerdict, FollowsTheRulesInOrder) {
  for (const VerdictCase& c : kVerdictCases) {
    SCOPED_TRACE(testing::Message() << "accepted \"" << c.accepted << "\", typed \"" << c.typed << "\"");
    const VerdictChoice choice = chooseVerdictExplained(c.accepted, c.typed);
    EXPECT_STREQ(verdictText(choice.verdict), c.verdict) << choice.rule;
    EXPECT_EQ(chooseVerdict(c.accepted, c.typed), choice.verdict);
    if (std::strcmp(c.verdict, "?") != 0) {
      EXPECT_EQ(isAnswerRight(c.accepted, c.typed), std::strcmp(c.verdict, "BRAVO") == 0);
    }
  }
}

// The labels' texts, exactly as the player shows them, and their colours.
TEST(Verdict, HasOneTextAndOneColourEach) {
  struct Case {
    Verdict verdict;
    const char* text;
    VerdictColour colour;
  };
  const Case cases[] = {
      {Verdict::empty, "?", VerdictColour::systemDefault},
      {Verdict::right, "BRAVO", VerdictColour::green},
      {Verdict::wrong, "FAUX", VerdictColour::red},
      {Verdict::anagram, "Anagramme", VerdictColour::orange},
      {Verdict::oneEdit, "Quasiment", VerdictColour::gold},
      {Verdict::twoEdits, "Presque", VerdictColour::gold},
      {Verdict::tooLong, "Trop long", VerdictColour::gold},
      {Verdict::notFar, "Pas loin", VerdictColour::gold},
      {Verdict::tooShort, "Trop court", VerdictColour::gold},
      {Verdict::someIdea, "y a de l'id\xE9" "e", VerdictColour::gold},
  };
  ASSERT_EQ(std::size(cases), std::size(kAllVerdicts));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(kAllVerdicts[i], cases[i].verdict);
    EXPECT_STREQ(verdictText(cases[i].verdict), cases[i].text);
    EXPECT_EQ(verdictColour(cases[i].verdict), cases[i].colour) << cases[i].text;
  }
}

TEST(IsAnswerRight, IsPlainEqualityOfTheComparisonForms) {
  EXPECT_TRUE(isAnswerRight("-", " - "));
  EXPECT_TRUE(isAnswerRight("", "   "));  // an empty answer is matched by an empty field
  EXPECT_FALSE(isAnswerRight("Paris ", "Paris "));
}

TEST(ChooseVerdictExplained, NamesTheRuleThatDecided) {
  struct Case {
    const char* accepted;
    const char* typed;
    const char* rule;
  };
  const Case cases[] = {
      {"Paris", "", "nothing typed"},
      {"Paris", "PARIS", "same text"},
      {"Nil", "Nill", "answer of 3 characters: no hints"},
      {"Chien", "Niche", "same letters in another order"},
      {"Cheval", "Chevak", "1 edit"},
      {"Cheval", "Chevaux", "2 edits"},
      {"Paris", "Parisienne", "contains the answer with 5 more characters"},
      {"Marseille", "Marse", "lies within an answer of only 9 characters"},
      {"Constantinople", "Constantin", "covers 71.4% of the answer"},
      {"Christophe Colomb", "Cristophe Colon", "3 edits, 82.4% untouched"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(chooseVerdictExplained(c.accepted, c.typed).rule, c.rule) << c.accepted << " / " << c.typed;
  }
}

std::unique_ptr<char[]> filledText(size_t length, char fill) {
  std::unique_ptr<char[]> text(new char[length + 1]);
  std::memset(text.get(), fill, length);
  text[length] = '\0';
  return text;
}

// Only the first 259 bytes of a text take part; buffers sized to their texts let the sanitizer
// catch any read beyond them.
TEST(ChooseVerdict, JudgesLongTextsWithinTheirBuffers) {
  const auto longest = filledText(259, 'a');
  const auto longestOther = filledText(259, 'b');
  const auto tooLong = filledText(400, 'a');
  EXPECT_EQ(chooseVerdict(longest.get(), longest.get()), Verdict::right);
  EXPECT_EQ(chooseVerdict(longest.get(), tooLong.get()), Verdict::right);
  EXPECT_EQ(chooseVerdict(tooLong.get(), longest.get()), Verdict::right);
  EXPECT_EQ(chooseVerdict(longest.get(), longestOther.get()), Verdict::wrong);
  EXPECT_EQ(chooseVerdict("a", tooLong.get()), Verdict::wrong);
  EXPECT_EQ(chooseVerdict(tooLong.get(), "aaaa"), Verdict::wrong);
  EXPECT_TRUE(isAnswerRight(longest.get(), tooLong.get()));
}

}  // namespace
}  // namespace zorvi
