// The JPEG and BMP header reader over any bytes: it reads nothing outside them, and a size it
// reports is a real picture's, with both sides above 0 and no more than the header can hold.
#include "fuzz_support.h"
#include "core/pictures/picture_header.h"

using namespace zorvi;
using zorvi::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PictureDimensions dimensions{0, 0};
  if (readPictureDimensions(data, size, dimensions)) {
    require(dimensions.width > 0 && dimensions.height > 0, "a size read has both sides above 0");
    require(data[0] == 'B' || (dimensions.width <= 0xFFFF && dimensions.height <= 0xFFFF),
            "a JPEG frame holds sides of 16 bits");
  } else {
    require(dimensions.width == 0 && dimensions.height == 0, "a failed read leaves the size alone");
  }
  return 0;
}
