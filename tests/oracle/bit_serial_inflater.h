// The inflater as DEFLATE is written: one bit at a time, a symbol matched bit by bit against the
// canonical code, matches copied byte by byte. It is the reference the fast inflater (inflater.h)
// must agree with for every input: same output, same result code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/pictures/inflater.h"

namespace zorvi {

// The contract of inflateImageData; reads the source with nextByte only, never ahead.
InflateResult inflateBitSerially(ByteSource& source, uint8_t* output, size_t capacity, size_t& produced);

}  // namespace zorvi
