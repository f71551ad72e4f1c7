/*
 * Wraps libpng's simplified API for tests. libpngFile encodes a picture in memory and returns no
 * bytes on failure, while readWithLibpng decodes a file to RGB samples. halvesPicture fills pixels
 * for libpngFile and leaves the colour map to its caller.
 */
#include "png_fixtures.h"

#include <png.h>

namespace zorvi {

Bytes libpngFile(const LibpngPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = picture.width;
  image.height = picture.height;
  image.format = picture.format;
  image.colormap_entries = static_cast<png_uint_32>(picture.colourMap.size() / 3);
  const void* colourMap = picture.colourMap.empty() ? nullptr : picture.colourMap.data();
  png_alloc_size_t size = 0;
  // The null buffer makes this call only measure: size becomes the room the second call needs.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, colourMap)) return {};
  Bytes file(size);
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, picture.pixels.data(), 0, colourMap)) return {};
  file.resize(size);
  return file;
}

bool readWithLibpng(const Bytes& file, RgbPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
  // Must precede PNG_IMAGE_SIZE, which takes the bytes per pixel from it.
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int32_t>(image.width);
  picture.height = static_cast<int32_t>(image.height);
  picture.samples.assign(PNG_IMAGE_SIZE(image), 0);
  return png_image_finish_read(&image, nullptr, picture.samples.data(), 0, nullptr) != 0;
}

LibpngPicture halvesPicture(uint32_t width, uint32_t height, uint32_t format, const Bytes& left, const Bytes& right) {
  LibpngPicture picture;
  picture.width = width;
  picture.height = height;
  picture.format = format;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // An odd width gives the right half the extra column: 3 splits into 1 and 2.
      const Bytes& value = x < width / 2 ? left : right;
      picture.pixels.insert(picture.pixels.end(), value.begin(), value.end());
    }
  }
  return picture;
}

}  // namespace zorvi
