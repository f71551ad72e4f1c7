// The means of a JPEG's 8 x 8 blocks over any bytes: they read nothing outside the bytes, and
// either give a picture an eighth of the frame's size or nothing. Frames beyond 16 megapixels are
// passed over, as zorvi checks a picture's size before it reads the means.
#include "authoring/pictures/jpeg_block_means.h"
#include "core/pictures/picture_header.h"
#include "fuzz_support.h"

using namespace zorvi;
using zorvi::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PictureDimensions frame{0, 0};
  if (!readPictureDimensions(data, size, frame) || frame.width < 0 || frame.height < 0 ||
      int64_t(frame.width) * int64_t(frame.height) > (1 << 24)) {
    return 0;
  }
  RgbPicture means;
  if (!decodeJpegBlockMeans(data, size, uint32_t(frame.width), uint32_t(frame.height), means)) return 0;
  require(means.width == (frame.width + 7) / 8 && means.height == (frame.height + 7) / 8,
          "the means of a frame are an eighth of its size");
  require(means.samples.size() == 3 * size_t(means.width) * size_t(means.height), "every mean has its three samples");
  return 0;
}
