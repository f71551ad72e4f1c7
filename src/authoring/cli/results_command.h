// `zorvi results`: the class report from the pupils' answers files.
#pragma once

#include <string>
#include <vector>

#include "authoring/cli/command_line.h"

namespace zorvi {

// Its help says whether this zorvi writes workbooks.
const CommandSyntax& resultsSyntax();

struct ResultsRequest {
  std::string description;
  std::vector<std::string> paths;  // answers files, folders, archives
  std::string outputFolder;        // empty: the description's
  std::string csv;                 // empty: none (or, without workbooks, one beside the page)
};

int runResults(const ResultsRequest& request, const ToolContext& context);

int resultsCommand(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace zorvi
