// The verdict shown beside an answer field: how close a typed text is to the accepted answer.
#pragma once

#include <cstddef>

namespace zorvi {

// The ten verdicts. A field starts with `empty`, whose text "?" every verdict label shows first.
enum class Verdict {
  empty,     // "?"
  right,     // "BRAVO"
  wrong,     // "FAUX"
  anagram,   // "Anagramme"
  oneEdit,   // "Quasiment"
  twoEdits,  // "Presque"
  tooLong,   // "Trop long"
  notFar,    // "Pas loin"
  tooShort,  // "Trop court"
  someIdea,  // "y a de l'idée"
};

constexpr Verdict kAllVerdicts[] = {Verdict::empty,    Verdict::right,   Verdict::wrong, Verdict::anagram,
                                    Verdict::oneEdit,  Verdict::twoEdits, Verdict::tooLong, Verdict::notFar,
                                    Verdict::tooShort, Verdict::someIdea};

// The text a verdict label shows, in code page 1252.
const char* verdictText(Verdict verdict);

// Where a verdict stands in the order in which the rules are tried, 0 the closest: right,
// anagram, one edit, two edits, too long, too short, not far, some idea, wrong; empty, which
// every accepted answer gives an empty field alike, last. Of several accepted answers, the one of
// the lowest rank judges.
int verdictRank(Verdict verdict);

// The colour of a verdict label: "BRAVO" green, "FAUX" red, "Anagramme" orange, "?" the default
// colours, every near miss gold.
enum class VerdictColour { systemDefault, green, red, orange, gold };
VerdictColour verdictColour(Verdict verdict);

constexpr size_t kVerdictRuleSize = 64;

// A verdict with the rule that chose it, such as "2 edits" or "covers 71.4% of the answer",
// for authoring tools that show why a typed text gets its verdict. The rule is also given as its
// printf format and values, for a tool that writes it in another language.
struct VerdictChoice {
  Verdict verdict;
  char rule[kVerdictRuleSize];
  const char* ruleFormat;  // "covers %d.%d%% of the answer"
  int ruleValues[3];       // its values in order, 0 past those it shows
};

// Both texts as they stand; each is compared in its comparison form (normalise.h).
VerdictChoice chooseVerdictExplained(const char* accepted, const char* typed);

Verdict chooseVerdict(const char* accepted, const char* typed);

// Whether the typed text is exactly the accepted answer, comparison forms taken, no distance.
// It agrees with chooseVerdict's `right` except for an empty field against an empty answer, which
// is right here while its verdict is `empty`.
bool isAnswerRight(const char* accepted, const char* typed);

}  // namespace zorvi
