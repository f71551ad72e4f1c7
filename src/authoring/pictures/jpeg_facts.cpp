#include "authoring/pictures/jpeg_facts.h"

#include <cstring>

namespace zorvi {

namespace {

constexpr uint8_t kExifSegment = 0xE1;
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

// A TIFF structure in either byte order, every read bounded by its size.
struct TiffReader {
  const uint8_t* data;
  size_t size;
  bool bigEndian;

  bool has(size_t at, size_t count) const { return at <= size && count <= size - at; }
  uint16_t u16(size_t at) const {
    return bigEndian ? static_cast<uint16_t>(data[at] << 8 | data[at + 1])
                     : static_cast<uint16_t>(data[at + 1] << 8 | data[at]);
  }
  uint32_t u32(size_t at) const {
    return bigEndian ? static_cast<uint32_t>(u16(at)) << 16 | u16(at + 2)
                     : static_cast<uint32_t>(u16(at + 2)) << 16 | u16(at);
  }
};

// The orientation in the first IFD of an Exif segment's TIFF structure; 1 when there is none.
int exifOrientation(const uint8_t* segment, size_t size) {
  static const uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
  if (size < sizeof kExifHeader + 8 || std::memcmp(segment, kExifHeader, sizeof kExifHeader) != 0) return 1;
  const uint8_t* tiff = segment + sizeof kExifHeader;
  const bool bigEndian = tiff[0] == 'M' && tiff[1] == 'M';
  if (!bigEndian && !(tiff[0] == 'I' && tiff[1] == 'I')) return 1;
  const TiffReader reader{tiff, size - sizeof kExifHeader, bigEndian};
  if (reader.u16(2) != 42) return 1;
  const size_t directory = reader.u32(4);
  if (!reader.has(directory, 2)) return 1;
  const size_t entries = reader.u16(directory);
  for (size_t k = 0; k < entries; ++k) {
    const size_t entry = directory + 2 + 12 * k;
    if (!reader.has(entry, 12)) return 1;
    if (reader.u16(entry) != kOrientationTag) continue;
    if (reader.u16(entry + 2) != kShortType || reader.u32(entry + 4) < 1) return 1;
    const int value = reader.u16(entry + 8);
    return value >= 1 && value <= 8 ? value : 1;
  }
  return 1;
}

// Huffman tables by class (0 DC, 1 AC) and number (0 to 3), one bit each.
uint8_t tableBit(int tableClass, int number) {
  return tableClass <= 1 && number <= 3 ? static_cast<uint8_t>(1u << (tableClass * 4 + number)) : 0;
}

// A scan header: its components, each with its DC and AC table numbers, then the spectral range
// and the successive approximation. The decoder does not check that a scan's tables were ever
// given, and decodes with whatever its memory held instead.
bool scanHasItsTables(const uint8_t* segment, size_t size, uint8_t defined) {
  if (size < 1 || size < 1 + 2 * size_t{segment[0]} + 3) return false;
  const size_t count = segment[0];
  const uint8_t spectralStart = segment[1 + 2 * count];
  const uint8_t spectralEnd = segment[2 + 2 * count];
  const bool refinesDc = spectralStart == 0 && (segment[3 + 2 * count] >> 4) != 0;
  for (size_t k = 0; k < count; ++k) {
    const uint8_t tables = segment[2 + 2 * k];
    // DC values are decoded with a DC table, save in a refining scan; AC values with an AC table.
    const uint8_t needed = (spectralStart == 0 && !refinesDc ? tableBit(0, tables >> 4) : 0) |
                           (spectralEnd > 0 ? tableBit(1, tables & 15) : 0);
    if ((needed & ~defined) != 0) return false;
  }
  return true;
}

// What the walk carries from one segment to the next.
struct SegmentWalk {
  bool exifSeen = false;
  uint8_t tablesDefined = 0;
};

void readSegment(uint8_t marker, const uint8_t* segment, size_t size, JpegFacts& facts, SegmentWalk& walk) {
  if (marker == kExifSegment && !walk.exifSeen && size >= 6 && std::memcmp(segment, "Exif", 4) == 0) {
    walk.exifSeen = true;
    facts.orientation = exifOrientation(segment, size);
  } else if (marker == kJpegHuffmanTables) {
    // The decoder fills one slot per code into a table of 256 without counting them first.
    const bool whole = walkJpegHuffmanTables(segment, size, [&walk](const JpegHuffmanTable& table) {
      walk.tablesDefined |= tableBit(table.tableClass, table.number);
    });
    facts.huffmanTablesWhole = facts.huffmanTablesWhole && whole;
  } else if (marker == kJpegStartOfScan) {
    facts.scansHaveTheirTables = facts.scansHaveTheirTables && scanHasItsTables(segment, size, walk.tablesDefined);
  } else if (marker == kJpegAdobeSegment && size >= 12 && std::memcmp(segment, "Adobe", 5) == 0) {
    facts.adobeTransform = segment[11];
  } else if (isJpegFrameMarker(marker) && facts.frameMarker == 0 && size >= 6) {
    facts.frameMarker = marker;
    facts.precision = segment[0];
    facts.components = segment[5];
  }
}

}  // namespace

JpegFacts readJpegFacts(const uint8_t* bytes, size_t size) {
  JpegFacts facts;
  SegmentWalk walk;
  facts.ending = walkJpegSegments(bytes, size, [&](const JpegSegment& segment) {
    readSegment(segment.marker, segment.body, segment.size, facts, walk);
  });
  return facts;
}

}  // namespace zorvi
