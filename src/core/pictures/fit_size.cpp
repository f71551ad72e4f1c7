#include "core/pictures/fit_size.h"

namespace zorvi {
namespace {

// The scaled side, at least 1 pixel so that a thin picture stays visible as a line.
int32_t scaledSide(int32_t side, long double scale) {
  long double scaled = side * scale;
  return scaled < 1 ? 1 : static_cast<int32_t>(scaled);
}

}  // namespace

FittedSize fitSize(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight) {
  if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return FittedSize{0, 0};
  long double rx = static_cast<long double>(maxWidth) / width;
  long double ry = static_cast<long double>(maxHeight) / height;
  long double scale = ry > rx ? rx : ry;
  return FittedSize{scaledSide(width, scale), scaledSide(height, scale)};
}

}  // namespace zorvi
