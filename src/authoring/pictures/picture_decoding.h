// JPEG, GIF and BMP pictures decoded by zorvi, with what it reads of them besides: the EXIF
// orientation of a JPEG and the frames of a GIF; and PNG pictures with their alpha, which the
// player's own decoder leaves out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "authoring/files/bytes.h"
#include "authoring/files/file_formats.h"

namespace zorvi {

struct DecoderPixelsFree {
  void operator()(uint8_t* pixels) const;
};

struct DecodedPicture {
  uint32_t width = 0;  // as stored in the file, before any turning
  uint32_t height = 0;
  std::unique_ptr<uint8_t, DecoderPixelsFree> rgba;  // top-down rows of width × 4 bytes; alpha unused
  int orientation = 1;  // EXIF orientation, 1 to 8 (1: upright already)
  int frames = 1;       // a GIF's frames: the player shows the first, which is the one decoded
};

// Pictures beyond this many pixels are refused rather than decoded: the decoder holds four bytes a
// pixel and more besides, and zorvi stays under 300 MB. A 50-megapixel phone photo still passes.
constexpr uint64_t kLargestPicturePixels = 50'000'000;

// Checks a JPEG, GIF or BMP file and reads its size, orientation and frames, without its pixels;
// of a PNG, which the player's decoder checks, only its size.
// An empty text on success; otherwise why the picture cannot be used, for the author ("the file
// is cut short").
std::string inspectPicture(const Bytes& file, PictureFormat format, DecodedPicture& decoded);

// The pixels of a picture that inspectPicture has passed; the same texts.
std::string decodePixels(const Bytes& file, DecodedPicture& decoded);

// inspectPicture, then decodePixels when it passed.
std::string decodePicture(const Bytes& file, PictureFormat format, DecodedPicture& decoded);

}  // namespace zorvi
