// `zorvi scorm`: the quiz as a SCORM package for a school's learning platform.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"
#include "authoring/description/quiz_description.h"
#include "authoring/scorm/scorm_package.h"

namespace zorvi {

extern const CommandSyntax kScormSyntax;

int scormCommand(const std::vector<std::string>& arguments, const ToolContext& context);

// Nothing, or that a pupil's right answers would not fit the suspend data of the version: what
// `zorvi scorm` and `zorvi check` (for SCORM 1.2, which most platforms take) warn about.
std::string scormProgressNote(const QuizDescription& description, ScormVersion version);

}  // namespace zorvi
