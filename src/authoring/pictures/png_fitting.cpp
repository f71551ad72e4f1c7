#include "authoring/pictures/png_fitting.h"

#include <cstdlib>

#include "authoring/pictures/area_average.h"
#include "authoring/pictures/png_writer.h"

namespace zorvi {

bool fitPngToBox(const DecodedPng& decoded, int32_t box, FittedPng& fitted) {
  const int32_t width = decoded.format.width;
  const int32_t height = std::abs(decoded.format.height);
  const FittedSize size = fitSize(width, height, box, box);
  if (size.width >= width && size.height >= height) return false;
  // The player fits every picture again. Where the fitted size does not fit to itself (a long side
  // truncated to 259, say, which the player stretches to 260), a fitted copy would be scaled twice
  // and drawn at another size than the original: the original keeps showing as it did.
  const FittedSize again = fitSize(size.width, size.height, box, box);
  if (again.width != size.width || again.height != size.height) return false;

  RgbPicture shrunk;
  if (!shrinkByAreaAveraging(decoded, size.width, size.height, shrunk)) return false;
  if (!writePng(shrunk, fitted.file)) return false;
  fitted.size = size;
  return true;
}

}  // namespace zorvi
