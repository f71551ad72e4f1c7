// A file, or a part of one, as bytes: what every module of zorvi hands to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvi {

using Bytes = std::vector<uint8_t>;

// Little-endian numbers at `offset`, which the caller has checked lie within the bytes.
uint16_t readLe16(const Bytes& bytes, size_t offset);
uint32_t readLe32(const Bytes& bytes, size_t offset);
void writeLe16(Bytes& bytes, size_t offset, uint16_t value);
void writeLe32(Bytes& bytes, size_t offset, uint32_t value);

}  // namespace zorvi
