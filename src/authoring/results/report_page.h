// The class report as one self-contained web page, in French: the class table, a chart of each
// question's success, what the class confused and each pupil's answers, under a security policy
// that lets it run its own script and styles only, so that it makes no request of any kind.
#pragma once

#include <string>
#include <string_view>

#include "authoring/results/class_results.h"

namespace zorvi {

struct ReportAssets {
  std::string_view style;
  std::string_view script;  // sorts the class table
};

ReportAssets builtInReportAssets();

std::string reportPage(const ClassResults& results, const ReportAssets& assets);

}  // namespace zorvi
