/*
 * Judges a typed text against the accepted answers in turn, keeping the verdict of lowest rank, or
 * just tells whether one of them is exactly right.
 */
#include "core/answers/accepted_verdict.h"

namespace zorvi {

AcceptedVerdict chooseAcceptedVerdict(const AcceptedAnswers& answers, const char* typed) {
  AcceptedVerdict best{chooseVerdictExplained(answers.first, typed), 0};
  // The first answer is already judged above; a right verdict ends the search.
  for (int index = 1; index < answers.count() && best.choice.verdict != Verdict::right; ++index) {
    const VerdictChoice choice = chooseVerdictExplained(answers.at(index), typed);
    if (verdictRank(choice.verdict) < verdictRank(best.choice.verdict)) best = AcceptedVerdict{choice, index};
  }
  return best;
}

bool isAnyAnswerRight(const AcceptedAnswers& answers, const char* typed) {
  for (int index = 0; index < answers.count(); ++index) {
    if (isAnswerRight(answers.at(index), typed)) return true;
  }
  return false;
}

}  // namespace zorvi
