// `zorvi new`: a starter quiz to fill in, with the pictures, sounds or videos its layout needs.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kNewSyntax;

int newCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
