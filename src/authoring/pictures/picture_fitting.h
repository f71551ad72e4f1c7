// JPEG, GIF and BMP card pictures as the player is to get them: upright, and no larger than the
// card, so that it decodes no more pixels than it draws.
#pragma once

#include <string>

#include "authoring/files/bytes.h"
#include "authoring/files/file_formats.h"

namespace zorvi {

struct PreparedPicture {
  bool png = false;    // a PNG for the player's own decoder; otherwise a file for its OLE loader
  Bytes file;          // what to store
  std::string format;  // what was done, for the author: "JPEG 4032 x 3024, turned upright, fitted to 195 x 260"
  int frames = 1;      // a GIF's frames, of which the player shows the first
};

// Decodes the picture and, when the player would shrink it to fit a box × box square or it is
// not upright, stores it shrunk by area averaging and turned: a JPEG as a JPEG, anything else as
// a PNG. A picture that is upright and needs no shrinking keeps its own bytes, as does an upright
// one whose fitted size the player would not keep (see fitPngToBox). An empty text on success;
// otherwise why the picture cannot be used.
std::string preparePicture(Bytes file, PictureFormat format, int32_t box, PreparedPicture& prepared);

}  // namespace zorvi
