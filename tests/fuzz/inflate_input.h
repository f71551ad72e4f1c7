// The input of the inflater targets: three bytes giving the output capacity (little-endian, at
// most 256 KiB), then the zlib stream, read from memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/pictures/inflater.h"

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

// The stream in runs of 1 to 64 bytes, now and then refusing a run so that the reader takes
// single bytes; the sizes come from a generator seeded by the input.
class ChoppedSource final : public ByteSource {
 public:
  ChoppedSource(const uint8_t* bytes, size_t size, uint32_t seed) : next_(bytes), end_(bytes + size), state_(seed) {}
  bool nextByte(uint8_t& byte) override {
    if (next_ == end_) return false;
    byte = *next_++;
    return true;
  }
  size_t nextBytes(const uint8_t*& bytes) override {
    state_ = state_ * 1103515245 + 12345;
    const size_t wanted = (state_ >> 16) % 72;
    const size_t left = static_cast<size_t>(end_ - next_);
    const size_t count = wanted < 64 ? (wanted + 1 < left ? wanted + 1 : left) : 0;
    bytes = next_;
    next_ += count;
    return count;
  }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
  uint32_t state_;
};

}  // namespace zorvi::fuzz
