// `zorvi picture`: what the player's own PNG decoder makes of a picture, as a .bmp file.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kPictureSyntax;

// Decodes `png` as the player does and writes the bitmap, before scaling, to `bmp`.
int runPicture(const std::string& png, const std::string& bmp, const ToolContext& context);

int pictureCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
