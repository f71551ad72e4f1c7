// Card pictures as the player is to get them: upright, opaque, and no larger than the card, so
// that it decodes no more pixels than it draws; reward pictures fitted into the picture box they
// are drawn in.
#pragma once

#include <string>

#include "authoring/files/bytes.h"
#include "authoring/files/file_formats.h"
#include "core/pictures/fit_size.h"

namespace zorvi {

struct PreparedPicture {
  bool png = false;    // a PNG for the player's own decoder; otherwise a file for its OLE loader
  Bytes file;          // what to store
  std::string format;  // what was done, for the author: "JPEG 4032 x 3024, turned upright, fitted to 195 x 260"
  int frames = 1;      // a GIF's frames, of which the player shows the first
  bool flattened = false;  // it had transparent pixels, now laid on white
  bool unchanged = false;  // `file` is the picture's own bytes
};

// Decodes the picture and, when the player would shrink it to fit a box × box square, it is not
// upright, or it has transparent pixels (a PNG or GIF), stores it shrunk by area averaging, turned
// and laid on white: a JPEG as a JPEG, anything else as a PNG. A picture that is upright, opaque
// and needs no shrinking keeps its own bytes, as does an upright one whose fitted size the player
// would not keep (see fitPngToBox); a transparent one of that kind is stored laid on white at its
// own size. An empty text on success; otherwise why the picture cannot be used. A PNG is read
// here only for its transparency, after the player's own decoder has passed it; one without
// is left unchanged, for fitPngToBox.
std::string preparePicture(Bytes file, PictureFormat format, int32_t box, PreparedPicture& prepared);

// A reward picture for a card whose picture the player shows at `shown`: turned upright, laid on
// white, fitted inside that box and centred on a white picture of exactly its size, so that the
// player draws the whole of it where the card's picture was. A reward picture that the player fits
// to `shown` already is prepared as preparePicture does.
std::string prepareRewardPicture(Bytes file, PictureFormat format, FittedSize shown, PreparedPicture& prepared);

// The size at which the player shows a stored picture in a box × box square; false when its size
// cannot be read.
bool shownPictureSize(const Bytes& stored, int32_t box, FittedSize& shown);

}  // namespace zorvi
