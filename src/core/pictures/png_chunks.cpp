#include "core/pictures/png_chunks.h"

#include <cstddef>
#include <cstring>

namespace zorvi {
namespace {

constexpr uint32_t kChunkOverhead = 12;  // length, type and CRC
constexpr uint8_t kLowerCaseBit = 0x20;

// The four critical chunks are recognised whatever the case of their first letter; any other
// type with an upper-case first letter is a critical chunk this decoder cannot skip.
ChunkKind kindOf(const uint8_t* type) {
  uint8_t name[4] = {static_cast<uint8_t>(type[0] & ~kLowerCaseBit), type[1], type[2], type[3]};
  if (std::memcmp(name, "IHDR", 4) == 0) return ChunkKind::kHeader;
  if (std::memcmp(name, "PLTE", 4) == 0) return ChunkKind::kPalette;
  if (std::memcmp(name, "IDAT", 4) == 0) return ChunkKind::kImageData;
  if (std::memcmp(name, "IEND", 4) == 0) return ChunkKind::kEnd;
  if ((type[0] & kLowerCaseBit) == 0) return ChunkKind::kUnknownCritical;
  return ChunkKind::kAncillary;
}

}  // namespace

uint32_t readBigEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

bool readChunk(const uint8_t* position, const uint8_t* fileEnd, Chunk& chunk) {
  size_t remaining = static_cast<size_t>(fileEnd - position);
  if (remaining < kChunkOverhead) return false;
  uint32_t length = readBigEndian32(position);
  if (length > remaining - kChunkOverhead) return false;
  chunk.length = length;
  chunk.kind = kindOf(position + 4);
  chunk.data = position + 8;
  chunk.next = chunk.data + length + 4;
  return true;
}

// Starts with no payload in hand, as if just before the first IDAT chunk.
ImageDataSource::ImageDataSource(const uint8_t* firstImageData, const uint8_t* fileEnd)
    : next_(nullptr), end_(nullptr), nextChunk_(firstImageData), fileEnd_(fileEnd) {}

bool ImageDataSource::holdPayload() {
  while (next_ == end_) {
    Chunk chunk;
    if (!readChunk(nextChunk_, fileEnd_, chunk) || chunk.kind != ChunkKind::kImageData) {
      return false;
    }
    next_ = chunk.data;
    end_ = chunk.data + chunk.length;
    nextChunk_ = chunk.next;
  }
  return true;
}

bool ImageDataSource::nextByte(uint8_t& byte) {
  if (!holdPayload()) return false;
  byte = *next_++;
  return true;
}

size_t ImageDataSource::nextBytes(const uint8_t*& bytes) {
  if (!holdPayload()) return 0;
  bytes = next_;
  const auto count = static_cast<size_t>(end_ - next_);
  next_ = end_;
  return count;
}

}  // namespace zorvi
