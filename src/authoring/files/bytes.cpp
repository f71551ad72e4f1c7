/*
 * Reads and writes little-endian numbers in place, the 32-bit ones as two 16-bit halves with the
 * low half first; the vector is never grown.
 */
#include "authoring/files/bytes.h"

namespace zorvi {

uint16_t readLe16(const Bytes& bytes, size_t offset) {
  // Bytes 34 12 read as 0x1234: the second is shifted up eight bits.
  return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

uint32_t readLe32(const Bytes& bytes, size_t offset) {
  return static_cast<uint32_t>(readLe16(bytes, offset)) | static_cast<uint32_t>(readLe16(bytes, offset + 2)) << 16;
}

void writeLe16(Bytes& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void writeLe32(Bytes& bytes, size_t offset, uint32_t value) {
  writeLe16(bytes, offset, static_cast<uint16_t>(value));
  writeLe16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace zorvi
