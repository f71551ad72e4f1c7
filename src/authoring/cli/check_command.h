// `zorvi check`: everything `zorvi build` checks, and what would not play as the author expects.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kCheckSyntax;

// Reports every error and warning of the description at `path` to `err`, a summary to `out`;
// writes no file. Returns kExitBadInput when there is an error.
int runCheck(const std::string& path, const ToolContext& context);

int checkCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
