// The benchmarks of each area, registered with Google Benchmark together with the comparisons
// the table prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "comparison_table.h"

namespace zorvi::bench {

// Inflating the image data and decoding every PNG file of `folder` to DIB pixels, against zlib's
// uncompress and libpng on the same files. False when a file cannot be read or the decoders
// disagree about its pixels.
bool addPictureBenchmarks(const std::string& folder, std::vector<Comparison>& comparisons);

struct NamedPng {
  std::string name;
  std::vector<uint8_t> file;
};

// `original` (a plain 8-bit PNG) with its image data compressed again: at zlib level 6 flushed
// every 37 bytes (name-flush37), every 1 KB (-flush1k) and every row (-flushrow), and stored
// (-stored); each in IDAT chunks of 8 KB. Empty when `original` cannot be decoded.
std::vector<NamedPng> flushedPictures(const NamedPng& original);

// lzwDecode of a content of the largest size against a copy of its bytes, and chooseVerdict on
// two texts of the longest length.
void addContentBenchmarks(std::vector<Comparison>& comparisons);

}  // namespace zorvi::bench
