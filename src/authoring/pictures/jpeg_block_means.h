// A JPEG photo at an eighth of its size, read from the DC coefficients alone. The DC coefficient
// of an 8 × 8 block is eight times the block's mean, so these means are the area average at the
// block grid, for a fraction of a full decode's time: the shortcut for photos many times larger
// than their card.
#pragma once

#include <cstddef>
#include <cstdint>

#include "authoring/pictures/rgb_picture.h"

namespace zorvi {

// The mean of every 8 × 8 block of pixels, a pixel each: ceil(width / 8) × ceil(height / 8) pixels,
// the colour of a component sampled more coarsely taken from the block of it that covers them.
// Reads baseline, extended and progressive Huffman JPEGs of 8-bit samples, grey or YCbCr; false
// for anything else and for any fault in the data, which the full decoder is then left to judge.
// The caller has read and bounded the frame's size, which the frame must have.
bool decodeJpegBlockMeans(const uint8_t* bytes, size_t size, uint32_t width, uint32_t height, RgbPicture& means);

}  // namespace zorvi
