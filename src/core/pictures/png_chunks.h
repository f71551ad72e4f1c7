// The chunk structure of a PNG file: reading one chunk header in bounds, recognising the four
// critical chunks, and the byte source over the payloads of consecutive IDAT chunks.
#pragma once

#include <cstdint>

#include "core/pictures/inflater.h"

namespace zorvi {

enum class ChunkKind { kHeader, kPalette, kImageData, kEnd, kUnknownCritical, kAncillary };

// A chunk that lies wholly inside the file, CRC included.
struct Chunk {
  uint32_t length;
  ChunkKind kind;
  const uint8_t* data;
  const uint8_t* next;  // the byte after its CRC
};

// The eight bytes every PNG file starts with.
constexpr uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

uint32_t readBigEndian32(const uint8_t* bytes);

// Reads the chunk whose length field is at `position`; false when no whole chunk starts there.
// The CRC is not verified.
bool readChunk(const uint8_t* position, const uint8_t* fileEnd, Chunk& chunk);

// Yields the payloads of the IDAT chunk at `firstImageData` and of the IDAT chunks that follow
// it directly, in order, and never reads outside the file.
class ImageDataSource final : public ByteSource {
 public:
  ImageDataSource(const uint8_t* firstImageData, const uint8_t* fileEnd);
  bool nextByte(uint8_t& byte) override;
  // The rest of the current chunk's payload, or of the next IDAT chunk's.
  size_t nextBytes(const uint8_t*& bytes) override;

 private:
  // Moves to the next non-empty IDAT payload when the current one is used up; false at the end.
  bool holdPayload();

  const uint8_t* next_;       // unread payload of the current chunk, up to end_
  const uint8_t* end_;
  const uint8_t* nextChunk_;  // where the chunk after the current one starts
  const uint8_t* fileEnd_;
};

}  // namespace zorvi
