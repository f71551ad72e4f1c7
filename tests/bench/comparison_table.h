// Benchmarks measured side by side: the program's code against a reference doing the same work
// in the same run, printed at the end as one table of times and ratios.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace zorvi::bench {

struct Comparison {
  std::string label;
  std::string ours;       // benchmark names
  std::string reference;  // empty: measured alone
  std::string referenceKind;
  double goal;            // the ratio not to exceed; 0 for none
};

// Keeps the fastest repetition of every benchmark, the figure least disturbed by other work on
// the machine, and prints a dot per benchmark while they run.
class ComparisonTable final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;

  // The table; returns whether every goal was met.
  bool print(std::ostream& out, const std::vector<Comparison>& comparisons) const;

 private:
  std::map<std::string, double> microseconds_;
};

}  // namespace zorvi::bench
