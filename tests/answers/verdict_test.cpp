/*
 * Checks the verdict given to a typed answer, using a shared table of cases, the text and colour
 * of the verdicts, and the rule reported as the reason. The table is UTF-8 and is converted to
 * code page 1252 before judging, then back to UTF-8 for failure messages. chooseVerdict,
 * chooseVerdictExplained and isAnswerRight are run on the same table rows, so that the three
 * cannot drift apart. Long texts are judged separately.
 */
#include "core/answers/verdict.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/text/typed_text.h"

namespace zorvi {
namespace {

struct VerdictCase {
  std::string accepted;  // code page 1252, as the quiz holds it
  std::string typed;
  // The text shown to the player, not the name of an enum value.
  std::string verdict;
};

// The table every player's tests share (tests/data/verdict_cases.tsv), every line of it.
std::vector<VerdictCase> verdictCases() {
  std::ifstream file(ZORVI_VERDICT_CASES);
  std::vector<VerdictCase> cases;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> columns;
    for (size_t start = 0;;) {
      const size_t tab = line.find('\t', start);
      // Empty columns are kept, so a line can stand for an empty field: "Paris", two tabs and "?"
      // give "Paris", "" and "?".
      columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    EXPECT_GE(columns.size(), 3U) << line;
    // A short line has already failed the test above; skipping it keeps the indexing below within
    // the columns. Columns after the third are ignored.
    if (columns.size() < 3) continue;
    // The verdict is converted too, because verdictText returns code page 1252: the é of "y a de
    // l'idée" is the single byte E9.
    cases.push_back({typedTextFromUtf8(columns[0]), typedTextFromUtf8(columns[1]), typedTextFromUtf8(columns[2])});
  }
  return cases;
}

TEST(ChooseVerdict, FollowsTheRulesInOrder) {
  const std::vector<VerdictCase> cases = verdictCases();
  // A file that cannot be opened gives no lines, and the loop below would then pass without
  // checking anything.
  ASSERT_GT(cases.size(), 50U) << ZORVI_VERDICT_CASES;
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "accepted \"" << cp1252ToUtf8(c.accepted) << "\", typed \""
                                    << cp1252ToUtf8(c.typed) << "\"");
    const VerdictChoice choice = chooseVerdictExplained(c.accepted.c_str(), c.typed.c_str());
    EXPECT_EQ(verdictText(choice.verdict), c.verdict) << choice.rule;
    EXPECT_EQ(chooseVerdict(c.accepted.c_str(), c.typed.c_str()), choice.verdict);
    // Left out for "?", because an empty field equals an empty accepted answer: isAnswerRight then
    // says true although the verdict is "?".
    if (c.verdict != "?") {
      EXPECT_EQ(isAnswerRight(c.accepted.c_str(), c.typed.c_str()), c.verdict == "BRAVO");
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
    // Row i must be kAllVerdicts[i], so this table and that list have to change together and in
    // the same order.
    EXPECT_EQ(kAllVerdicts[i], cases[i].verdict);
    EXPECT_STREQ(verdictText(cases[i].verdict), cases[i].text);
    EXPECT_EQ(verdictColour(cases[i].verdict), cases[i].colour) << cases[i].text;
  }
}

TEST(IsAnswerRight, IsPlainEqualityOfTheComparisonForms) {
  EXPECT_TRUE(isAnswerRight("-", " - "));
  EXPECT_TRUE(isAnswerRight("", "   "));  // an empty answer is matched by an empty field
  // Only the typed text is trimmed. The accepted "Paris " keeps its space, so it differs even from
  // the same text typed.
  EXPECT_FALSE(isAnswerRight("Paris ", "Paris "));
}

// The figures in a rule come from the two texts. "Constantin" has 10 of the 14 letters of
// "Constantinople", hence 71.4%; 3 edits on the 17 characters of "Christophe Colomb" leave 14,
// hence 82.4%. "Parisienne" is 10 letters against 5, hence 5 more.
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

// Allocates exactly the text and its terminator, with no spare bytes to hide a read past the end.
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
  // The 400 letters are cut to 259, which makes them equal to the longest text, whichever side
  // they stand on.
  EXPECT_EQ(chooseVerdict(longest.get(), tooLong.get()), Verdict::right);
  EXPECT_EQ(chooseVerdict(tooLong.get(), longest.get()), Verdict::right);
  EXPECT_EQ(chooseVerdict(longest.get(), longestOther.get()), Verdict::wrong);
  EXPECT_EQ(chooseVerdict("a", tooLong.get()), Verdict::wrong);
  // The four letters do lie within the answer, but they cover less than 2% of it.
  EXPECT_EQ(chooseVerdict(tooLong.get(), "aaaa"), Verdict::wrong);
  EXPECT_TRUE(isAnswerRight(longest.get(), tooLong.get()));
}

}  // namespace
}  // namespace zorvi
