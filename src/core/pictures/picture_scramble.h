// The fixed byte transform that hides reward pictures (identifiers above 10000) from resource
// viewers; keyless, byte by byte. The packer applies scramblePictureByte, the player its inverse.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

constexpr uint8_t scramblePictureByte(uint8_t plain) {
  return static_cast<uint8_t>(((plain << 3) | (plain >> 5)) ^ 0x5A);
}

constexpr uint8_t unscramblePictureByte(uint8_t stored) {
  uint8_t rotated = static_cast<uint8_t>(stored ^ 0x5A);
  return static_cast<uint8_t>((rotated >> 3) | (rotated << 5));
}

inline void scramblePicture(uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes[i] = scramblePictureByte(bytes[i]);
}

inline void unscramblePicture(uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes[i] = unscramblePictureByte(bytes[i]);
}

}  // namespace zorvi
