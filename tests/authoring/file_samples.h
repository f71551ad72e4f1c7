// Small files of each kind, made byte by byte, for the tests of what a file is and of packing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "authoring/files/bytes.h"

namespace zorvi {

// `values`, then 0x11 up to `size` bytes.
Bytes bytesOf(std::initializer_list<int> values, size_t size = 16);

// Every byte of the literal, zero bytes included.
template <size_t N>
Bytes textBytes(const char (&text)[N]) {
  return Bytes(text, text + N - 1);
}

Bytes joined(Bytes head, const Bytes& tail);

Bytes firstBytes(Bytes bytes, size_t count);

// tests/authoring/data/picture.png.
Bytes testPng();

// A WAV whose chunks before "data" are `chunks` (each ID, size, body).
Bytes wavWith(const Bytes& chunks);

// A "fmt " chunk of `size` bytes with this format tag.
Bytes fmtChunk(uint16_t tag, uint32_t size = 16);

// A PCM sound: the "fmt " chunk's format tag is 1.
extern const Bytes kWav;
extern const Bytes kAvi;
extern const Bytes kMidi;

}  // namespace zorvi
