// Pictures drawn on a transparent background (clip-art): the players draw no alpha, and show the
// transparent parts in whatever colour the file keeps there, often black. zorvi lays such a
// picture on white, as a viewer shows it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "authoring/files/bytes.h"
#include "authoring/files/file_formats.h"

namespace zorvi {

// Whether the file may hold transparent pixels, from what it declares: a PNG with an alpha
// channel or a tRNS chunk, a GIF whose first frame names a transparent colour.
bool mayBeTransparent(const Bytes& file, PictureFormat format);

// Lays each of `count` R, G, B, A pixels on white by its alpha, and makes it opaque. Whether any
// pixel was not opaque.
bool flattenOntoWhite(uint8_t* rgba, size_t count);

}  // namespace zorvi
