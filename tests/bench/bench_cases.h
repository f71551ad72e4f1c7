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

// The zlib stream of `raw` at `level` with a zlib strategy, flushed (Z_SYNC_FLUSH) after every
// `flushEvery` bytes of input; 0 flushes only at the end.
std::vector<uint8_t> zlibStream(const std::vector<uint8_t>& raw, int level, int strategy, size_t flushEvery);

// Pictures of one colour without row filters, 8 bits a sample: grey, RGB and RGBA at
// 1024 × 768, and RGB at zlib level 9 and at 4000 × 3000.
std::vector<NamedPng> flatPictures();

// Inflating zlib streams made at start (a short pattern repeated at every distance from 1 to 16,
// text, this program, text in fixed codes, one-byte stored and fixed blocks) against libdeflate.
// False when the two inflaters do not both give the bytes of one.
bool addStreamBenchmarks(std::vector<Comparison>& comparisons);

// lzwDecode of a content of the largest size against a copy of its bytes, and chooseVerdict on
// two texts of the longest length.
void addContentBenchmarks(std::vector<Comparison>& comparisons);

}  // namespace zorvi::bench
