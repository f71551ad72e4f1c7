// PNG files made and read by libpng, a codec independent of zorvi's, and pictures to fill them.
#pragma once

#include <cstdint>
#include <vector>

#include "authoring/files/bytes.h"
#include "authoring/pictures/rgb_picture.h"

namespace zorvi {

// A picture in one of libpng's simplified formats (PNG_FORMAT_RGB, _RGBA, _GRAY or, with a colour
// map of RGB triples, _RGB_COLORMAP): `pixels` holds width × channels bytes per row.
struct LibpngPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t format = 0;
  Bytes pixels;
  Bytes colourMap;
};

// The file libpng writes; libpng picks the bit depth of a colour-mapped file from its size.
Bytes libpngFile(const LibpngPicture& picture);

// The file's pixels as RGB, read by libpng, which checks every CRC and the zlib stream. False
// when libpng finds a fault.
bool readWithLibpng(const Bytes& file, RgbPicture& picture);

// A width × height picture of `format`, its left half of one pixel value, its right half of
// another (each `channels` bytes: an index, a grey, RGB or RGBA).
LibpngPicture halvesPicture(uint32_t width, uint32_t height, uint32_t format, const Bytes& left, const Bytes& right);

}  // namespace zorvi
