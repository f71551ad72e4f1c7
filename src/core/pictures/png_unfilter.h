// Undoing the PNG row filters (None, Sub, Up, Average, Paeth).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

// The Paeth predictor: of a (the byte one unit to the left), b (the byte above) and c (above and
// to the left), the one nearest a + b − c; ties go to a, then b. Inline: it runs for every byte.
inline unsigned paeth(int a, int b, int c) {
  const int fromA = b > c ? b - c : c - b;
  const int fromB = a > c ? a - c : c - a;
  const int fromC = a + b > 2 * c ? a + b - 2 * c : 2 * c - a - b;
  const int nearer = fromB <= fromC ? b : c;
  return static_cast<unsigned>(fromA <= fromB && fromA <= fromC ? a : nearer);
}

// Reconstructs one row of `length` bytes whose filter type is `filter`. `prior` is the
// reconstructed row above, or null for the first row of a pass (it counts as zero); `unit` is the
// filter unit, the bytes per pixel but at least 1. Returns the reconstructed row: `filtered`
// itself for type 0, `line` otherwise; null for a type above 4.
const uint8_t* unfilterRow(uint8_t filter, const uint8_t* filtered, const uint8_t* prior,
                           uint8_t* line, size_t length, size_t unit);

}  // namespace zorvi
