// The benchmarks of each area, registered with Google Benchmark together with the comparisons
// the table prints.
#pragma once

#include <string>
#include <vector>

#include "comparison_table.h"

namespace zorvi::bench {

// Inflating the image data and decoding every PNG file of `folder` to DIB pixels, against zlib's
// uncompress and libpng on the same files. False when a file cannot be read or the decoders
// disagree about its pixels.
bool addPictureBenchmarks(const std::string& folder, std::vector<Comparison>& comparisons);

// lzwDecode of a content of the largest size against a copy of its bytes, and chooseVerdict on
// two texts of the longest length.
void addContentBenchmarks(std::vector<Comparison>& comparisons);

}  // namespace zorvi::bench
