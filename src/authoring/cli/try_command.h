// `zorvi try`: the verdict a question gives a typed text, and how forgiving its answer is.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"
#include "authoring/description/answer_trial.h"

namespace zorvi {

extern const CommandSyntax kTrySyntax;

// With a typed text, its verdict and the rule behind it; with none, the verdicts of near misses.
int runTry(const std::string& description, const std::string& choice, const std::vector<std::string>& typed,
           const ToolContext& context);

int tryCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
