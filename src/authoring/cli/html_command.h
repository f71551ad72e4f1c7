// `zorvi html`: the quiz as one web page that plays in any browser, with nothing else beside it.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

extern const CommandSyntax kHtmlSyntax;

struct HtmlRequest {
  std::string description;
  std::string output;  // empty: named after the description, next to it
};

// QUIZ.html next to QUIZ.toml.
std::string defaultPagePath(const std::string& description);

int runHtml(const HtmlRequest& request, const ToolContext& context);

int htmlCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
