/*
 * Cuts an input into capacity and stream, wrapping large capacities: 262145 becomes 0, and 262146
 * becomes 1.
 */
#include "inflate_input.h"

namespace zorvi::fuzz {

InflateInput readInflateInput(const uint8_t* data, size_t size) {
  if (size < kCapacityBytes) return {0, data + size, 0};
  size_t capacity = size_t{data[0]} | size_t{data[1]} << 8 | size_t{data[2]} << 16;
  return {capacity % (kMaxCapacity + 1), data + kCapacityBytes, size - kCapacityBytes};
}

}  // namespace zorvi::fuzz
