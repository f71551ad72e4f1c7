/*
 * Builds sample bytes by joining literals and padded lists, then patching little-endian fields in
 * place at fixed offsets. The constants at the end are built during static initialization from the
 * same helpers.
 */
#include "file_samples.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "authoring/files/file_bytes.h"

namespace zorvi {

Bytes bytesOf(std::initializer_list<int> values, size_t size) {
  Bytes bytes(values.begin(), values.end());
  // `size` is a minimum: 4 values become 16 bytes by default, while a longer list is never cut.
  bytes.resize(std::max(size, bytes.size()), 0x11);
  return bytes;
}

Bytes joined(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

Bytes firstBytes(Bytes bytes, size_t count) {
  bytes.resize(count);
  return bytes;
}

Bytes testPng() {
  Bytes png;
  EXPECT_TRUE(readFileBytes(ZORVI_TEST_DATA "/picture.png", png));
  return png;
}

Bytes wavWith(const Bytes& chunks) {
  Bytes file = joined(textBytes("RIFF\0\0\0\0WAVE"), chunks);
  writeLe32(file, 4, static_cast<uint32_t>(file.size() - 8));
  return joined(file, textBytes("data\0\0\0\0"));
}

Bytes fmtChunk(uint16_t tag, uint32_t size) {
  Bytes chunk = joined(textBytes("fmt "), Bytes(4 + size, 0));
  writeLe32(chunk, 4, size);
  writeLe16(chunk, 8, tag);
  return chunk;
}

const Bytes kWav = joined(textBytes("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00"), bytesOf({1, 0, 1, 0}));
// The literal is split because a hex escape takes every hex digit after it, so "\x00A" would
// swallow the A of "AVI ".
const Bytes kAvi = joined(textBytes("RIFF\x24\x00\x00\x00" "AVI LIST"), bytesOf({}));
const Bytes kMidi = joined(textBytes("MThd"), bytesOf({0, 0, 0, 6, 0, 0, 0, 1, 0, 96}));

}  // namespace zorvi
