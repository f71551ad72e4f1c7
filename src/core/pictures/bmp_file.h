// A decoded DIB written as a .bmp file: BITMAPFILEHEADER, a BITMAPINFOHEADER with the DIB's
// (negative, top-down) height, the colour table and the pixel rows, all little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/pictures/dib_format.h"

namespace zorvi {

// The size of the whole file.
size_t bmpFileSize(const DibFormat& format);

// Writes the headers and the colour table at the start of `file` (bmpFileSize bytes) and returns
// where its pixels go: format.imageSize bytes of rows of format.stride bytes.
uint8_t* writeBmpHeaders(const DibFormat& format, uint8_t* file);

// Writes the whole file into `file` (bmpFileSize bytes), the pixels copied as they are.
void writeBmpFile(const DibFormat& format, const uint8_t* pixels, uint8_t* file);

}  // namespace zorvi
