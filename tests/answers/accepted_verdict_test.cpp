#include "core/answers/accepted_verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvi {
namespace {

struct AcceptedCase {
  std::vector<std::string> answers;  // the first, then the others
  const char* typed;
  Verdict verdict;
  int answer;
};

AcceptedVerdict judged(const std::vector<std::string>& answers, const char* typed) {
  const std::vector<std::string> others(answers.begin() + 1, answers.end());
  return chooseAcceptedVerdict(AcceptedAnswers{answers[0].c_str(), &others}, typed);
}

TEST(AcceptedVerdict, TheClosestVerdictOfAnyAnswerJudges) {
  const AcceptedCase cases[] = {
      {{"le Portugal", "Portugal"}, "portugal", Verdict::right, 1},
      {{"le Portugal", "Portugal"}, " LE PORTUGAL ", Verdict::right, 0},
      {{"le Portugal", "Portugal"}, "Portugl", Verdict::oneEdit, 1},
      {{"le Portugal", "Portugal"}, "", Verdict::empty, 0},
      {{"le Portugal", "Portugal"}, "Espagne", Verdict::wrong, 0},
      // Of answers that give the same verdict, the first.
      {{"Chine", "Niche"}, "Chien", Verdict::anagram, 0},
      // An anagram comes before one edit, one edit before two.
      {{"Lisbonne", "Lisboa", "Lisbao"}, "Lisboa!", Verdict::oneEdit, 1},
      {{"Lisbonne", "Lisbo", "Lisboa"}, "Lisbao", Verdict::anagram, 2},
      {{"Mediterranee", "M\xE9" "diterran\xE9" "e"}, "Mediteranee", Verdict::oneEdit, 0},
      // Too long before too short, too short before not far, not far before some idea.
      {{"Constantinople", "Paris"}, "Parisienne", Verdict::tooLong, 1},
      {{"Napol\xE9" "on", "Constantinople"}, "Constantin", Verdict::tooShort, 1},
      {{"Christophe Colomb", "Napol\xE9" "on"}, "Napol\xE9" "on Bonaparte Ier", Verdict::notFar, 1},
      {{"Nil", "Christophe Colomb"}, "Cristophe Colon", Verdict::someIdea, 1},
      // A three-letter answer gets no hints, but another answer of the list may.
      {{"Nil", "le Nil"}, "le Nill", Verdict::oneEdit, 1},
  };
  for (const AcceptedCase& c : cases) {
    const AcceptedVerdict verdict = judged(c.answers, c.typed);
    EXPECT_EQ(verdictText(verdict.choice.verdict), std::string(verdictText(c.verdict))) << c.answers[0] << " / " << c.typed;
    EXPECT_EQ(verdict.answer, c.answer) << c.answers[0] << " / " << c.typed;
  }
}

// A field of one accepted answer, or one that does not exist, judges as chooseVerdict does.
TEST(AcceptedVerdict, OneAnswerJudgesAsTheRulesDo) {
  for (const char* typed : {"Paris", "pari", "Parisienne", "sirap", "", "Lyon"}) {
    const AcceptedVerdict verdict = chooseAcceptedVerdict(AcceptedAnswers{"Paris", nullptr}, typed);
    EXPECT_EQ(verdict.choice.verdict, chooseVerdict("Paris", typed)) << typed;
    EXPECT_STREQ(verdict.choice.rule, chooseVerdictExplained("Paris", typed).rule) << typed;
    EXPECT_EQ(verdict.answer, 0);
  }
  EXPECT_EQ(chooseAcceptedVerdict(AcceptedAnswers{}, "x").choice.verdict, Verdict::wrong);
}

TEST(AcceptedVerdict, AnyAnswerMakesTheFieldRight) {
  const std::vector<std::string> others = {"le Portugal", "Portugal!"};
  const AcceptedAnswers answers{"Portugal", &others};
  EXPECT_TRUE(isAnyAnswerRight(answers, "portugal"));
  EXPECT_TRUE(isAnyAnswerRight(answers, "Le portugal "));
  EXPECT_TRUE(isAnyAnswerRight(answers, "PORTUGAL!"));
  EXPECT_FALSE(isAnyAnswerRight(answers, "Portugl"));
  EXPECT_FALSE(isAnyAnswerRight(answers, ""));
}

// Every verdict has its own rank, and the rank follows the order in which the rules are tried.
TEST(AcceptedVerdict, RanksFollowTheRules) {
  const Verdict order[] = {Verdict::right,    Verdict::anagram, Verdict::oneEdit, Verdict::twoEdits,
                           Verdict::tooLong,  Verdict::tooShort, Verdict::notFar, Verdict::someIdea,
                           Verdict::wrong,    Verdict::empty};
  for (size_t k = 0; k < std::size(order); ++k) EXPECT_EQ(verdictRank(order[k]), static_cast<int>(k));
}

}  // namespace
}  // namespace zorvi
