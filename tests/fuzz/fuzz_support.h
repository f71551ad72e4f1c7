// What the fuzz targets share: the libFuzzer entry point each defines, the check that turns a
// broken promise into a finding, and the cutting of one input into parts.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace zorvi::fuzz {

// Aborts the run, naming the promise, when the code under test breaks it: libFuzzer keeps the
// input as a finding, and a replay fails.
void require(bool condition, const char* promise);

struct ByteSpan {
  const uint8_t* data;
  size_t size;
};

// The input as two parts: a little-endian 16-bit length n, then n bytes (fewer if the input ends
// first), then the rest.
struct InputParts {
  ByteSpan first;
  ByteSpan second;
};

InputParts splitInput(const uint8_t* data, size_t size);

// Whether `text` ends within its buffer of `size` bytes.
bool isTerminated(const char* text, size_t size);

}  // namespace zorvi::fuzz
