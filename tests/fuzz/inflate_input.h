// The input of the inflater targets: three bytes giving the output capacity (little-endian, at
// most 256 KiB), then the zlib stream, read from memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pictures/inflater.h"

namespace zorvi::fuzz {

constexpr size_t kCapacityBytes = 3;
constexpr size_t kMaxCapacity = size_t{1} << 18;

struct InflateInput {
  size_t capacity;
  const uint8_t* stream;
  size_t size;
};

InflateInput readInflateInput(const uint8_t* data, size_t size);

// The stream one byte per request.
class StreamSource final : public ByteSource {
 public:
  StreamSource(const uint8_t* bytes, size_t size) : next_(bytes), end_(bytes + size) {}
  bool nextByte(uint8_t& byte) override {
    if (next_ == end_) return false;
    byte = *next_++;
    return true;
  }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
};

}  // namespace zorvi::fuzz
