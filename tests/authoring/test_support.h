// Helpers of the authoring tests: the independent PE reader (pefile, through check_pe.py) and
// files in a per-test folder.
#pragma once

#include <string>
#include <vector>

#include "authoring/pe/pe_resources.h"

namespace zorvi {

struct CheckerResult {
  int exitCode = -1;
  std::string output;  // the resource listing, or the fault found
};

// Checks `image` (and its change from `original`) with pefile.
CheckerResult checkWithPefile(const Bytes& image, const Bytes& original);

// Lower-case hexadecimal digits of every byte.
std::string hexOf(const Bytes& data);

// The listing check_pe.py prints: TYPE NAME LANGUAGE CODEPAGE HEXDATA per line.
std::string listResources(const std::vector<Resource>& resources);

// A fresh, empty folder for one test's files.
std::string makeTestFolder(const std::string& name);

// Writes `text` to folder/name and returns that path.
std::string writeTextFile(const std::string& folder, const std::string& name, const std::string& text);

}  // namespace zorvi
