// What zorvi reads of a GIF file itself, beside its decoder: how many frames it holds, and
// whether the first, the one the player shows, is whole and has a transparent colour.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

struct GifFacts {
  int frames = 0;               // image descriptors with their whole data, up to the trailer or the end
  bool firstFrameWhole = false;
  bool firstFrameTransparent = false;  // its graphic control extension names a transparent colour
};

// Walks the blocks after the header and colour table. Reads nothing outside the bytes.
GifFacts readGifFacts(const uint8_t* bytes, size_t size);

}  // namespace zorvi
