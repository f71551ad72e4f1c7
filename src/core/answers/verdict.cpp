/*
 * Grades a typed text against one accepted answer by trying rules from the closest match to the
 * loosest, where the first that holds decides. Both texts are folded first, and lengths, distances
 * and containment are all measured on those forms. Exact match, anagram and one or two edits are
 * settled in chooseVerdictExplained; what is left goes to chooseByContainment. Each outcome passes
 * through decided, which records the rule beside the verdict. The remaining functions turn a
 * verdict into its label, rank or colour.
 */
#include "core/answers/verdict.h"

#include <cstdio>
#include <cstring>

#include "core/answers/normalise.h"

namespace zorvi {

namespace {

// Accepted answers this short get no hints: right, wrong or empty only.
constexpr int kLongestHintlessAnswer = 3;
// A typed text lying within the answer earns a hint only when the answer is longer than this.
constexpr int kLongestAnswerWithoutShortHint = 9;
// Both limits are inclusive: 10 extra characters are still too long, 11 to 20 are not far, and 21
// are wrong.
constexpr int kMostExtraForTooLong = 10;
constexpr int kMostExtraForNear = 20;
// Percentages that must be strictly exceeded.
constexpr int kTooShortCover = 70;
constexpr int kNearCover = 50;
constexpr int kSomeIdeaUntouched = 80;

// The choice keeps the format pointer itself, so a rule must outlive it, as the string literals
// passed here do. Its conversions must be ints, three at most.
VerdictChoice decided(Verdict verdict, const char* rule, int first = 0, int second = 0, int third = 0) {
  VerdictChoice choice{verdict, {}, rule, {first, second, third}};
  // Each rule shows its values in order; printf leaves the ones past them unread.
  std::snprintf(choice.rule, sizeof choice.rule, rule, first, second, third);
  return choice;
}

// Whether the two texts hold the same bytes, each as often, in any order: what sorting both and
// comparing them would tell, by counting instead.
bool sameLetters(const char* accepted, const char* typed) {
  int counts[256] = {};
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(accepted); *byte != 0; ++byte) {
    ++counts[*byte];
  }
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(typed); *byte != 0; ++byte) {
    // A count below zero means the typed text has this byte once more than the answer, so the rest
    // need not be read.
    if (--counts[*byte] < 0) return false;
  }
  // A count still above zero is a byte the typed text lacks: typed "AB" against "ABB" leaves one
  // B.
  for (const int count : counts) {
    if (count != 0) return false;
  }
  return true;
}

// Tenths of a percent, rounded: only for the rule text, the thresholds use exact products.
int perMille(int part, int whole) { return (part * 2000 + whole) / (2 * whole); }

// Runs only when the answer has at least 4 characters, something was typed and the distance is 3
// or more. Neither text is empty, so the scan can only be 2, -2 or 0.
VerdictChoice chooseByContainment(int acceptedLength, int typedLength, int distance, int scan) {
  if (scan == 2) {
    const int extra = typedLength - acceptedLength;
    const Verdict verdict = extra > kMostExtraForNear      ? Verdict::wrong
                            : extra > kMostExtraForTooLong ? Verdict::notFar
                                                           : Verdict::tooLong;
    return decided(verdict, "contains the answer with %d more characters", extra);
  }
  if (scan == -2) {
    if (acceptedLength <= kLongestAnswerWithoutShortHint) {
      return decided(Verdict::wrong, "lies within an answer of only %d characters", acceptedLength);
    }
    const int cover = perMille(typedLength, acceptedLength);
    // For an answer of 12 characters, 9 typed give 900 > 840, too short; 8 give 800, above 600
    // only, so not far; 6 give 600, which does not exceed 600, so wrong.
    const Verdict verdict = 100 * typedLength > kTooShortCover * acceptedLength ? Verdict::tooShort
                            : 100 * typedLength > kNearCover * acceptedLength   ? Verdict::notFar
                                                                                : Verdict::wrong;
    return decided(verdict, "covers %d.%d%% of the answer", cover / 10, cover % 10);
  }
  // The distance never exceeds the longer length, so the untouched part cannot be negative.
  // Against 20 characters, 3 edits leave 1700 > 1600, some idea, while 4 leave exactly 1600,
  // wrong. With at least 3 edits here, the longer text needs 16 characters or more to earn the
  // hint.
  const int longer = typedLength >= acceptedLength ? typedLength : acceptedLength;
  const int untouched = perMille(longer - distance, longer);
  const Verdict verdict =
      100 * (longer - distance) > kSomeIdeaUntouched * longer ? Verdict::someIdea : Verdict::wrong;
  return decided(verdict, "%d edits, %d.%d%% untouched", distance, untouched / 10, untouched % 10);
}

}  // namespace

const char* verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::empty: return "?";
    case Verdict::right: return "BRAVO";
    case Verdict::wrong: return "FAUX";
    case Verdict::anagram: return "Anagramme";
    case Verdict::oneEdit: return "Quasiment";
    case Verdict::twoEdits: return "Presque";
    case Verdict::tooLong: return "Trop long";
    case Verdict::notFar: return "Pas loin";
    case Verdict::tooShort: return "Trop court";
    // The literal is split because a hex escape takes in all the hex digits that follow: unsplit,
    // the last "e" would become part of \xE9.
    case Verdict::someIdea: return "y a de l'id\xE9" "e";
  }
  return "?";
}

// The ranks differ from the enum's order (tooShort comes before notFar here), so a cast of the
// verdict cannot replace this switch.
int verdictRank(Verdict verdict) {
  switch (verdict) {
    case Verdict::right: return 0;
    case Verdict::anagram: return 1;
    case Verdict::oneEdit: return 2;
    case Verdict::twoEdits: return 3;
    case Verdict::tooLong: return 4;
    case Verdict::tooShort: return 5;
    case Verdict::notFar: return 6;
    case Verdict::someIdea: return 7;
    case Verdict::wrong: return 8;
    case Verdict::empty: break;
  }
  return 9;
}

VerdictColour verdictColour(Verdict verdict) {
  switch (verdict) {
    case Verdict::empty: return VerdictColour::systemDefault;
    case Verdict::right: return VerdictColour::green;
    case Verdict::wrong: return VerdictColour::red;
    case Verdict::anagram: return VerdictColour::orange;
    case Verdict::oneEdit:
    case Verdict::twoEdits:
    case Verdict::tooLong:
    case Verdict::notFar:
    case Verdict::tooShort:
    case Verdict::someIdea: break;
  }
  return VerdictColour::gold;
}

VerdictChoice chooseVerdictExplained(const char* accepted, const char* typed) {
  char answerForm[kTextSize];
  char typedForm[kTextSize];
  acceptedForm(accepted, answerForm);
  comparisonForm(typed, typedForm);
  const int acceptedLength = static_cast<int>(std::strlen(answerForm));
  const int typedLength = static_cast<int>(std::strlen(typedForm));

  // Typed spaces alone end up here too, since the typed form is trimmed. This test comes before
  // the short-answer rule, which would call an empty field wrong.
  if (typedLength == 0) return decided(Verdict::empty, "nothing typed");
  // The length is that of the folded form: "œuf" becomes OEUF, 4 characters, and so does get
  // hints.
  if (acceptedLength <= kLongestHintlessAnswer) {
    if (std::strcmp(answerForm, typedForm) == 0) return decided(Verdict::right, "same text");
    return decided(Verdict::wrong, "answer of %d characters: no hints", acceptedLength);
  }
  const int distance = editDistance(answerForm, typedForm);
  if (distance == 0) return decided(Verdict::right, "same text");
  // Must come after the equality test, as equal texts share their letters too, and before the edit
  // counts: CHEIN for CHIEN is 2 edits away but counts as an anagram.
  if (sameLetters(answerForm, typedForm)) {
    return decided(Verdict::anagram, "same letters in another order");
  }
  if (distance == 1) return decided(Verdict::oneEdit, "1 edit");
  if (distance == 2) return decided(Verdict::twoEdits, "2 edits");
  return chooseByContainment(acceptedLength, typedLength, distance,
                             containmentScan(answerForm, typedForm));
}

Verdict chooseVerdict(const char* accepted, const char* typed) {
  return chooseVerdictExplained(accepted, typed).verdict;
}

bool isAnswerRight(const char* accepted, const char* typed) {
  char answerForm[kTextSize];
  char typedForm[kTextSize];
  acceptedForm(accepted, answerForm);
  comparisonForm(typed, typedForm);
  return std::strcmp(answerForm, typedForm) == 0;
}

}  // namespace zorvi
