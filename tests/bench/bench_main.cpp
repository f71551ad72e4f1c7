// Usage: zorvi_bench [Google Benchmark flags] PICTURE_FOLDER
// Runs every benchmark and prints the table of times and ratios; scripts/bench makes the pictures.
#include <iostream>
#include <vector>

#include "bench_cases.h"
#include "comparison_table.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " [benchmark flags] PICTURE_FOLDER\n";
    return 2;
  }
  std::vector<zorvi::bench::Comparison> comparisons;
  if (!zorvi::bench::addPictureBenchmarks(argv[1], comparisons)) return 1;
  if (!zorvi::bench::addStreamBenchmarks(comparisons)) return 1;
  zorvi::bench::addContentBenchmarks(comparisons);
  zorvi::bench::ComparisonTable table;
  benchmark::RunSpecifiedBenchmarks(&table);
  table.print(std::cout, comparisons);
  benchmark::Shutdown();
  return 0;
}
