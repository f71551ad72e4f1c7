// Undoing the PNG row filters (None, Sub, Up, Average, Paeth).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

// Reconstructs one row of `length` bytes whose filter type is `filter`. `prior` is the
// reconstructed row above, or null for the first row of a pass (it counts as zero); `unit` is the
// filter unit, the bytes per pixel but at least 1. Returns the reconstructed row: `filtered`
// itself for type 0, `line` otherwise; null for a type above 4.
const uint8_t* unfilterRow(uint8_t filter, const uint8_t* filtered, const uint8_t* prior,
                           uint8_t* line, size_t length, size_t unit);

}  // namespace zorvi
