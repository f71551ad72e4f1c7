/*
 * Encodes a picture with stb_image_write, whose output arrives in pieces that are appended to the
 * caller's buffer.
 */
#include "authoring/pictures/jpeg_writer.h"

#include <stb_image_write.h>

namespace zorvi {

namespace {

void appendTo(void* context, void* data, int size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
}

}  // namespace

bool writeJpeg(const RgbPicture& picture, int quality, Bytes& jpeg) {
  jpeg.clear();
  // The encoder is not told how many samples there are, so a short buffer would be read past its
  // end.
  if (picture.width < 1 || picture.height < 1 ||
      picture.samples.size() != 3 * static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
    return false;
  }
  if (!stbi_write_jpg_to_func(appendTo, &jpeg, picture.width, picture.height, 3, picture.samples.data(), quality)) {
    jpeg.clear();
    return false;
  }
  return true;
}

}  // namespace zorvi
