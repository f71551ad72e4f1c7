// `zorvi unpack`: a packed quiz back as a description with its pictures and media.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kUnpackSyntax;

// games/capitales.exe gives the folder games/capitales.
std::string defaultUnpackFolder(const std::string& program);

// Writes the description NAME.toml and its files into `folder` (created when missing); refuses
// to overwrite any file. Returns the exit code.
int runUnpack(const std::string& program, const std::string& folder, const ToolContext& context);

int unpackCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
