// What `zorvi try` shows: the verdict a question gives a typed text and the rule behind it, or,
// with no text, the verdicts of a few slips on its answer. The command and the atelier both
// print it from here.
#pragma once

#include <string>
#include <vector>

#include "authoring/description/quiz_description.h"

namespace zorvi {

// Which accepted answer: question j from 1, answer 1 or 2 ("3" or "3.2"). False when the text
// is neither.
bool parseAnswerChoice(const std::string& text, int& question, int& answer);

enum class TrialOutcome {
  kShown,        // the report
  kNotAChoice,   // CHOICE is no question number: wrong usage
  kRefused,      // no such question or answer, or a text no answer field holds
};

// The trial of CHOICE (as parseAnswerChoice reads it) with the words of `typed` (none: the
// slips) in a description read without error, named `description` in messages: the report, or
// what zorvi try says instead, each as it prints them.
TrialOutcome tryAnswer(const QuizDescription& quiz, const std::string& description, const std::string& choice,
                       const std::vector<std::string>& typed, std::string& said);

}  // namespace zorvi
