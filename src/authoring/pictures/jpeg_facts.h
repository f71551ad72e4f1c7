// What zorvi reads of a JPEG file itself, beside its decoder: how the camera was held, what kind
// of frame the file holds, and whether it is whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "authoring/pictures/jpeg_segments.h"

namespace zorvi {

struct JpegFacts {
  int orientation = 1;      // EXIF tag 0x0112 of the first Exif APP1: 1 to 8, 1 when absent or out of range
  uint8_t frameMarker = 0;  // the second byte of the first frame header (0xC0 baseline, 0xC2 progressive, ...)
  int precision = 0;        // bits per sample
  int components = 0;
  int adobeTransform = -1;  // the colour transform of an Adobe APP14 segment, -1 without one
  bool huffmanTablesWhole = true;  // no table counts more than 256 codes or runs past its segment
  bool scansHaveTheirTables = true;  // every scan decodes with Huffman tables defined before it
  JpegEnding ending = JpegEnding::kCutShort;
};

JpegFacts readJpegFacts(const uint8_t* bytes, size_t size);

}  // namespace zorvi
