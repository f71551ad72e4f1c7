// The class table as a CSV file that French spreadsheet programs open as it stands: UTF-8 with a
// byte-order mark, ';' between fields, CR LF between rows.
#pragma once

#include <string>

#include "authoring/results/class_results.h"

namespace zorvi {

std::string classCsv(const ClassResults& results);

}  // namespace zorvi
