// `zorvi try`: the verdict a question gives a typed text, and how forgiving its answer is.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kTrySyntax;

// Which accepted answer: question j from 1, answer 1 or 2 ("3" or "3.2"). False when the text
// is neither.
bool parseAnswerChoice(const std::string& text, int& question, int& answer);

// With a typed text, its verdict and the rule behind it; with none, the verdicts of near misses.
int runTry(const std::string& description, const std::string& choice, const std::vector<std::string>& typed,
           const ToolContext& context);

int tryCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
