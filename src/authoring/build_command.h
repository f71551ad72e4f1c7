// `zorvi build`: packs a quiz description into a copy of the player.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "authoring/pe_image.h"

namespace zorvi {

extern const char kBuildHelp[];

struct BuildRequest {
  std::string description;
  std::string output;  // empty: named after the description, next to it
};

enum class ArgumentsOutcome { kRun, kHelp, kUsageError };

// Reads the arguments that follow "build"; a usage error comes with its message in `error`.
ArgumentsOutcome parseBuildArguments(const std::vector<std::string>& arguments, BuildRequest& request,
                                     std::string& error);

// capitales.toml gives capitales.exe in the same folder.
std::string defaultOutputPath(const std::string& description);

// Checks and packs the description into a copy of `player`, writes the result, and reports to
// `out` what it packed and to `err` every problem. Returns the exit code.
int runBuild(const BuildRequest& request, const Bytes& player, std::ostream& out, std::ostream& err);

// The whole command: arguments, help and usage errors, then runBuild.
int buildCommand(const std::vector<std::string>& arguments, const Bytes& player, std::ostream& out,
                 std::ostream& err);

}  // namespace zorvi
