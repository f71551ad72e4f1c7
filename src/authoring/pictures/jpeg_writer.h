// Writing a picture as a baseline JPEG file for the player's OLE loader.
#pragma once

#include "authoring/files/bytes.h"
#include "authoring/pictures/rgb_picture.h"

namespace zorvi {

// The quality of the photos that zorvi stores fitted to their card: at 92 a card looks the same as
// the card fitted without loss, even enlarged three times. stb_image_write keeps every colour
// sample above quality 90 and halves their resolution up to 90, which smears small red or blue
// details; a card of 260 x 195 takes some 20 to 40 KB.
constexpr int kCardJpegQuality = 92;

// A baseline JFIF file with no EXIF, so that nothing turns it again. False, with `jpeg` cleared,
// for an empty picture or samples that do not match its size.
bool writeJpeg(const RgbPicture& picture, int quality, Bytes& jpeg);

}  // namespace zorvi
