// The verdict shown beside an answer field: how close a typed text is to the accepted answer.
#pragma once

#include <cstddef>

namespace zorvi {

// The ten verdict texts, in code page 1252. A verdict label holds exactly one of them.
inline constexpr char kVerdictRight[] = "BRAVO";
inline constexpr char kVerdictWrong[] = "FAUX";
inline constexpr char kVerdictEmpty[] = "?";
inline constexpr char kVerdictAnagram[] = "Anagramme";
inline constexpr char kVerdictOneEdit[] = "Quasiment";
inline constexpr char kVerdictTwoEdits[] = "Presque";
inline constexpr char kVerdictTooLong[] = "Trop long";
inline constexpr char kVerdictNear[] = "Pas loin";
inline constexpr char kVerdictTooShort[] = "Trop court";
inline constexpr char kVerdictSomeIdea[] = "y a de l'id\xE9" "e";

constexpr size_t kVerdictRuleSize = 64;

// A verdict with the rule that chose it, such as "2 edits" or "covers 71.4% of the answer",
// for authoring tools that show why a typed text gets its verdict. The rule is also given as its
// printf format and values, for a tool that writes it in another language.
struct VerdictChoice {
  const char* verdict;
  char rule[kVerdictRuleSize];
  const char* ruleFormat;  // "covers %d.%d%% of the answer"
  int ruleValues[3];       // its values in order, 0 past those it shows
};

// Both texts as they stand; each is compared in its comparison form (normalise.h).
VerdictChoice chooseVerdictExplained(const char* accepted, const char* typed);

// One of the ten verdict texts above.
const char* chooseVerdict(const char* accepted, const char* typed);

// Whether the typed text is exactly the accepted answer, comparison forms taken, no distance.
// It agrees with chooseVerdict's "BRAVO" except for an empty field against an empty answer, which
// is right here while its verdict reads "?".
bool isAnswerRight(const char* accepted, const char* typed);

}  // namespace zorvi
