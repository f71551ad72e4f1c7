// The size a JPEG or BMP picture declares in its header, read without decoding the picture: what
// the OLE picture loader will make of it, as long as it can decode the rest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

struct PictureDimensions {
  int32_t width;
  int32_t height;
};

// False when the bytes are neither a JPEG with a frame header before its first scan nor a BMP
// with a known header, or when they declare an empty picture.
bool readPictureDimensions(const uint8_t* bytes, size_t size, PictureDimensions& dimensions);

}  // namespace zorvi
