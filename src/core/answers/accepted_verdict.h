// The verdict of a field that accepts several answers: the closest that any of them gives.
#pragma once

#include "core/answers/field_map.h"
#include "core/answers/verdict.h"

namespace zorvi {

struct AcceptedVerdict {
  VerdictChoice choice;
  int answer;  // which accepted answer gave it, from 0 (the first)
};

// The verdict of the lowest rank (verdictRank) among the accepted answers, with its rule; of
// answers that give the same verdict, the first. One accepted answer judges as chooseVerdict.
AcceptedVerdict chooseAcceptedVerdict(const AcceptedAnswers& answers, const char* typed);

// Whether the typed text is exactly one of the accepted answers (isAnswerRight of any).
bool isAnyAnswerRight(const AcceptedAnswers& answers, const char* typed);

}  // namespace zorvi
