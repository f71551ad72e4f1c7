// `zorvi atelier`: writes l'atelier, the page that makes quizzes in a browser.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kAtelierSyntax;

// Writes the page as `output` (empty: zorvi-atelier.html in the current folder); the exit code.
int runAtelier(const std::string& output, const ToolContext& context);

int atelierCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
