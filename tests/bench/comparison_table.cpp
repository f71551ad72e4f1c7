/*
 * Gathers the times Google Benchmark reports and prints them as pairs with their ratio. ReportRuns
 * fills microseconds_ while the benchmarks run, so print has to come after them. Entries are found
 * by benchmark name, which must match the names in a Comparison exactly.
 */
#include "comparison_table.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace zorvi::bench {

// Returning true lets the benchmarks go ahead; false would stop them.
bool ComparisonTable::ReportContext(const Context& context) {
  std::cout << "running " << context.cpu_info.num_cpus << " CPUs at "
            << context.cpu_info.cycles_per_second / 1e6 << " MHz";
  std::cout.flush();
  return true;
}

void ComparisonTable::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregates such as the mean of several repetitions are left out, as are failed runs, whose
    // times mean nothing.
    if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
    double time = run.GetAdjustedRealTime();
    // Brings the time per iteration to microseconds, so 2500 ns becomes 2.5; the default case is
    // already in that unit.
    switch (run.time_unit) {
      case benchmark::kNanosecond: time /= 1e3; break;
      case benchmark::kMillisecond: time *= 1e3; break;
      case benchmark::kSecond: time *= 1e6; break;
      default: break;
    }
    // The function name leaves out the repetition count and arguments, so repetitions meet in one
    // entry and the minimum is kept.
    const std::string name = run.run_name.function_name;
    auto known = microseconds_.find(name);
    microseconds_[name] = known == microseconds_.end() ? time : std::min(known->second, time);
  }
  std::cout << '.';
  std::cout.flush();
}

namespace {

std::string formatTime(double microseconds) {
  char text[32];
  if (microseconds >= 1000) {
    std::snprintf(text, sizeof text, "%.2f ms", microseconds / 1000);
  } else {
    std::snprintf(text, sizeof text, "%.2f us", microseconds);
  }
  return text;
}

}  // namespace

bool ComparisonTable::print(std::ostream& out, const std::vector<Comparison>& comparisons) const {
  out << "\n\n";
  char line[200];
  std::snprintf(line, sizeof line, "%-44s %12s %12s %-8s %7s  %s\n", "", "zorvi", "reference", "", "ratio",
                "goal");
  out << line;
  bool met = true;
  for (const Comparison& c : comparisons) {
    auto ours = microseconds_.find(c.ours);
    // A benchmark that did not run, for example because a filter left it out, gets no line and
    // cannot miss its goal.
    if (ours == microseconds_.end()) continue;
    auto reference = microseconds_.find(c.reference);
    if (reference == microseconds_.end()) {
      std::snprintf(line, sizeof line, "%-44s %12s\n", c.label.c_str(), formatTime(ours->second).c_str());
      out << line;
      continue;
    }
    // With 30 us against 20 us the ratio is 1.50, which meets a goal of 2.0 but misses one of 1.2.
    // A single miss keeps the result false.
    const double ratio = ours->second / reference->second;
    std::string goal;
    if (c.goal > 0) {
      const bool reached = ratio <= c.goal;
      met = met && reached;
      char text[40];
      std::snprintf(text, sizeof text, "<= %.1f %s", c.goal, reached ? "met" : "MISSED");
      goal = text;
    }
    std::snprintf(line, sizeof line, "%-44s %12s %12s %-8s %7.2f  %s\n", c.label.c_str(),
                  formatTime(ours->second).c_str(), formatTime(reference->second).c_str(),
                  c.referenceKind.c_str(), ratio, goal.c_str());
    out << line;
  }
  return met;
}

}  // namespace zorvi::bench
