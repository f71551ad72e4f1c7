// PNG card pictures stored already fitted to their box, so that the player decodes no more pixels
// than it draws.
#pragma once

#include "authoring/files/bytes.h"
#include "authoring/pictures/png_picture.h"
#include "core/pictures/fit_size.h"

namespace zorvi {

struct FittedPng {
  FittedSize size;  // the size the player fits the picture to, and now its own
  Bytes file;       // the new PNG
};

// When the player would shrink `decoded` to fit a box × box square, the picture already shrunk
// to that size (by area averaging, as a truecolour PNG) and true. False when the original is to
// be stored as it is: it is no larger than the box (the player enlarges it or keeps its size), the
// player would not keep the fitted size, or the new PNG cannot be made.
bool fitPngToBox(const DecodedPng& decoded, int32_t box, FittedPng& fitted);

}  // namespace zorvi
