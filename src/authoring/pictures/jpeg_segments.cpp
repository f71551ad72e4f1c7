/*
 * Splits a JPEG's bytes into marker segments, and the body of a Huffman segment into its tables,
 * handing each to a callback. The pointers handed over lead into the caller's bytes and hold only
 * as long as those do. A scan's compressed data is searched for the next marker, not decoded.
 */
#include "authoring/pictures/jpeg_segments.h"

namespace zorvi {

namespace {

constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;

// Markers without a length: restarts, and TEM.
bool standsAlone(uint8_t marker) {
  return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// From the first byte after a scan's header to the next marker that is neither a stuffed 0xFF
// nor a restart; `size` when there is none.
size_t endOfEntropyCodedData(const uint8_t* bytes, size_t size, size_t at) {
  // Stops a byte early because a marker takes two: a lone 0xFF at the very end counts as data, and
  // the walk then ends as cut short.
  for (; at + 1 < size; ++at) {
    if (bytes[at] != 0xFF) continue;
    const uint8_t next = bytes[at + 1];
    if (next != 0 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) return at;
  }
  return size;
}

}  // namespace

bool isJpegFrameMarker(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != kJpegHuffmanTables && marker != 0xC8 && marker != 0xCC;
}

bool walkJpegHuffmanTables(const uint8_t* body, size_t size, const std::function<void(const JpegHuffmanTable&)>& visit) {
  size_t at = 0;
  while (at < size) {
    if (size - at < 17) return false;
    JpegHuffmanTable table{body[at] >> 4, body[at] & 15, body + at + 1, body + at + 17, 0};
    for (size_t k = 0; k < 16; ++k) table.symbolCount += table.counts[k];
    // At least 17 bytes are left here, so the subtraction cannot wrap; the symbols must fit in
    // what follows the counts.
    if (table.tableClass > 1 || table.number > 3 || table.symbolCount > 256 || size - at - 17 < table.symbolCount) {
      return false;
    }
    visit(table);
    at += 17 + table.symbolCount;
  }
  return true;
}

JpegEnding walkJpegSegments(const uint8_t* bytes, size_t size, const std::function<void(const JpegSegment&)>& visit) {
  if (size < 2 || bytes[0] != 0xFF || bytes[1] != kStartOfImage) return JpegEnding::kDamaged;
  size_t at = 2;
  while (true) {
    if (at >= size) return JpegEnding::kCutShort;
    if (bytes[at] != 0xFF) return JpegEnding::kDamaged;
    while (at < size && bytes[at] == 0xFF) ++at;  // fill bytes before a marker
    if (at >= size) return JpegEnding::kCutShort;
    const uint8_t marker = bytes[at++];
    if (marker == kEndOfImage) return JpegEnding::kWhole;
    if (standsAlone(marker)) continue;
    if (size - at < 2) return JpegEnding::kCutShort;
    // The length counts its own two bytes: 2 means an empty body, 16 a body of 14.
    const size_t length = static_cast<size_t>(bytes[at] << 8 | bytes[at + 1]);
    if (length < 2) return JpegEnding::kDamaged;
    if (size - at < length) return JpegEnding::kCutShort;
    JpegSegment segment{marker, bytes + at + 2, length - 2};
    at += length;
    if (marker == kJpegStartOfScan) {
      // A scan whose data runs to the end of the bytes is still visited; the next turn reports the
      // cut.
      const size_t end = endOfEntropyCodedData(bytes, size, at);
      segment.entropyCoded = bytes + at;
      segment.entropyCodedSize = end - at;
      at = end;
    }
    visit(segment);
  }
}

}  // namespace zorvi
