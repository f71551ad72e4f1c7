/*
 * Both functions size a new sample buffer for the wanted width and height, fill it, and return it
 * by value, leaving the input as it was.
 */
#include "authoring/pictures/picture_scaling.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cstring>

namespace zorvi {

RgbPicture enlarged(const RgbPicture& picture, int32_t width, int32_t height) {
  if (width == picture.width && height == picture.height) return picture;
  RgbPicture larger;
  larger.width = width;
  larger.height = height;
  larger.samples.resize(3 * static_cast<size_t>(width) * static_cast<size_t>(height));
  // The zero strides tell stb that rows lie end to end without padding, which is how the sample
  // buffers are laid out.
  stbir_resize_uint8(picture.samples.data(), picture.width, picture.height, 0, larger.samples.data(), width, height, 0, 3);
  return larger;
}

RgbPicture centredOnWhite(const RgbPicture& picture, int32_t width, int32_t height) {
  RgbPicture canvas;
  canvas.width = width;
  canvas.height = height;
  canvas.samples.assign(3 * static_cast<size_t>(width) * static_cast<size_t>(height), 255);
  // An odd leftover puts the extra white column on the right: 5 in 10 gives left = 2, with 3
  // behind. The same holds downwards.
  const int32_t left = (width - std::min(width, picture.width)) / 2;
  const int32_t top = (height - std::min(height, picture.height)) / 2;
  const size_t rowBytes = 3 * static_cast<size_t>(std::min(width, picture.width));
  for (int32_t y = 0; y < std::min(height, picture.height); ++y) {
    std::memcpy(canvas.samples.data() + 3 * (static_cast<size_t>(top + y) * width + left),
                picture.samples.data() + 3 * static_cast<size_t>(y) * picture.width, rowBytes);
  }
  return canvas;
}

}  // namespace zorvi
