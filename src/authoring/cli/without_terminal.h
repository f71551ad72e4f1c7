// zorvi without a terminal: started with no argument (a double-click on zorvi.exe), or given the
// files dropped on it, in a console window of its own that stays until a key is pressed.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

// What zorvi is and what to do with it, for someone who opened it without a command.
std::string startingExplanation();

// Whether `argument` names a quiz description or a folder, as a dropped file does.
bool isDroppedPath(const std::string& argument);

// Checks each dropped description (or the one in a dropped folder) and, when it has no error,
// writes its program and its page next to it: QUIZ.exe and QUIZ.html.
int runDropped(const std::vector<std::string>& paths, const ToolContext& context);

}  // namespace zorvi
