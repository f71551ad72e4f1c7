// zorvi's reading of JPEG, GIF and BMP pictures over any bytes: the structure checks, stb_image,
// the turning and fitting. It reads nothing outside the bytes and either stores a picture or says
// why not. Pictures above a megapixel are passed over, to keep each input quick.
#include <cstdlib>

#include "authoring/pictures/picture_fitting.h"
#include "fuzz_support.h"
#include "core/pictures/picture_header.h"

using namespace zorvi;
using zorvi::fuzz::require;

namespace {

constexpr int64_t kLargestPixels = 1 << 20;

bool smallEnough(const Bytes& file, PictureFormat format) {
  if (format == PictureFormat::kGif) {
    return file.size() >= 10 && int64_t(file[6] | file[7] << 8) * int64_t(file[8] | file[9] << 8) <= kLargestPixels;
  }
  PictureDimensions size{0, 0};
  return !readPictureDimensions(file.data(), file.size(), size) ||
         int64_t(size.width) * std::abs(int64_t(size.height)) <= kLargestPixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes file(data, data + size);
  const PictureFormat format = pictureFormatOf(file);
  if (format == PictureFormat::kUnknown || format == PictureFormat::kPng || !smallEnough(file, format)) return 0;
  PreparedPicture prepared;
  const std::string problem = preparePicture(file, format, 260, prepared);
  require(problem.empty() != prepared.format.empty(), "a picture is stored with what was done, or refused with why");
  require(!problem.empty() || !prepared.file.empty(), "a stored picture has bytes");
  return 0;
}
