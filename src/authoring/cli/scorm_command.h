// `zorvi scorm`: the quiz as a SCORM package for a school's learning platform.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kScormSyntax;

// QUIZ.zip next to QUIZ.toml.
std::string defaultPackagePath(const std::string& description);

int scormCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
