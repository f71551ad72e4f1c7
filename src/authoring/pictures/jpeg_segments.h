// The segments of a JPEG file, walked in order from its start-of-image marker to its
// end-of-image marker, the entropy-coded data of each scan passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zorvi {

enum class JpegEnding {
  kWhole,     // the end-of-image marker is there
  kCutShort,  // the bytes end before it
  kDamaged,   // a segment is not where a marker should be, or has an impossible length
};

struct JpegSegment {
  uint8_t marker = 0;  // the second byte of its marker
  const uint8_t* body = nullptr;  // what follows its length
  size_t size = 0;
  // A scan's entropy-coded data, restart markers included, up to the next other marker.
  const uint8_t* entropyCoded = nullptr;
  size_t entropyCodedSize = 0;
};

constexpr uint8_t kJpegStartOfScan = 0xDA;
constexpr uint8_t kJpegHuffmanTables = 0xC4;
constexpr uint8_t kJpegAdobeSegment = 0xEE;

// SOF0 to SOF15, which start a frame; 0xC4 (Huffman tables), 0xC8 (reserved) and 0xCC
// (arithmetic conditioning) share the range.
bool isJpegFrameMarker(uint8_t marker);

// One Huffman table of a DHT segment: class 0 (DC) or 1 (AC), number 0 to 3, the counts of its
// codes of each length 1 to 16, and its symbols.
struct JpegHuffmanTable {
  int tableClass = 0;
  int number = 0;
  const uint8_t* counts = nullptr;
  const uint8_t* symbols = nullptr;
  size_t symbolCount = 0;  // at most 256
};

// Calls `visit` for each table of a DHT segment's body, in order. False, after the tables before
// it, at a table whose class or number is out of range, that counts more than 256 codes or that
// runs past the segment.
bool walkJpegHuffmanTables(const uint8_t* body, size_t size, const std::function<void(const JpegHuffmanTable&)>& visit);

// Calls `visit` for every segment that has a length, in order, and says how the bytes end. Reads
// nothing outside them.
JpegEnding walkJpegSegments(const uint8_t* bytes, size_t size, const std::function<void(const JpegSegment&)>& visit);

}  // namespace zorvi
