#include "authoring/pictures/gif_facts.h"

namespace zorvi {

namespace {

constexpr size_t kHeaderSize = 6 + 7;  // signature and version, logical screen descriptor
constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kHasColourTable = 0x80;
constexpr uint8_t kGraphicControl = 0xF9;
constexpr uint8_t kHasTransparentColour = 0x01;

size_t colourTableSize(uint8_t flags) {
  return flags & kHasColourTable ? 3u << ((flags & 7) + 1) : 0;
}

// Past a chain of data sub-blocks ending with an empty one; 0 when the bytes end first.
size_t pastSubBlocks(const uint8_t* bytes, size_t size, size_t at) {
  while (at < size) {
    const size_t length = bytes[at];
    ++at;
    if (length == 0) return at;
    if (size - at < length) return 0;
    at += length;
  }
  return 0;
}

// Past an image: its descriptor, local colour table, LZW code size and data; 0 when it is cut.
size_t pastImage(const uint8_t* bytes, size_t size, size_t at) {
  constexpr size_t kDescriptorSize = 9;
  if (size - at < kDescriptorSize + 1) return 0;
  at += kDescriptorSize + colourTableSize(bytes[at + 8]);
  if (at >= size) return 0;
  return pastSubBlocks(bytes, size, at + 1);
}

}  // namespace

GifFacts readGifFacts(const uint8_t* bytes, size_t size) {
  GifFacts facts;
  if (size < kHeaderSize) return facts;
  size_t at = kHeaderSize + colourTableSize(bytes[10]);
  while (at < size && bytes[at] != kTrailer) {
    const uint8_t kind = bytes[at++];
    if (kind == kImage) {
      at = pastImage(bytes, size, at);
    } else if (kind == kExtension && at < size) {
      // Label, block size, then the packed fields of the extension that governs the next frame.
      if (facts.frames == 0 && bytes[at] == kGraphicControl && size - at > 2) {
        facts.firstFrameTransparent = (bytes[at + 2] & kHasTransparentColour) != 0;
      }
      at = pastSubBlocks(bytes, size, at + 1);
    } else {
      break;
    }
    if (at == 0) break;
    if (kind == kImage && ++facts.frames == 1) facts.firstFrameWhole = true;
  }
  return facts;
}

}  // namespace zorvi
