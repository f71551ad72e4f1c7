// `zorvi build`: packs a quiz description into a copy of the player.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kBuildSyntax;

struct BuildRequest {
  std::string description;
  std::string output;  // empty: named after the description, next to it
};

// capitales.toml gives capitales.exe in the same folder.
std::string defaultOutputPath(const std::string& description);

// Checks and packs the description into a copy of the player, writes the result, and reports
// to `out` what it packed and to `err` every problem. Returns the exit code.
int runBuild(const BuildRequest& request, const ToolContext& context);

// The whole command: arguments, help and usage errors, then runBuild.
int buildCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
