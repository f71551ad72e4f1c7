// `zorvi play`: builds a quiz into a temporary folder and opens it, to see it as players will.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kPlaySyntax;

int runPlay(const std::string& description, const ToolContext& context);

int playCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
