#include "authoring/pictures/picture_fitting.h"

#include "authoring/pictures/area_average.h"
#include "authoring/pictures/jpeg_writer.h"
#include "authoring/pictures/picture_decoding.h"
#include "authoring/pictures/png_writer.h"
#include "authoring/pictures/upright.h"
#include "core/pictures/fit_size.h"

namespace zorvi {

namespace {

void readRgbaRow(const DecodedPicture& decoded, uint32_t y, uint8_t* rgb) {
  const uint8_t* rgba = decoded.rgba.get() + static_cast<size_t>(y) * decoded.width * 4;
  for (uint32_t x = 0; x < decoded.width; ++x, rgba += 4, rgb += 3) {
    rgb[0] = rgba[0];
    rgb[1] = rgba[1];
    rgb[2] = rgba[2];
  }
}

RgbPicture wholePicture(const DecodedPicture& decoded) {
  RgbPicture picture;
  picture.width = static_cast<int32_t>(decoded.width);
  picture.height = static_cast<int32_t>(decoded.height);
  picture.samples.resize(3 * static_cast<size_t>(decoded.width) * decoded.height);
  for (uint32_t y = 0; y < decoded.height; ++y) {
    readRgbaRow(decoded, y, picture.samples.data() + 3 * static_cast<size_t>(y) * decoded.width);
  }
  return picture;
}

std::string sizeText(int64_t width, int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

std::string preparePicture(Bytes file, PictureFormat format, int32_t box, PreparedPicture& prepared) {
  DecodedPicture decoded;
  const std::string problem = decodePicture(file, format, decoded);
  if (!problem.empty()) return problem;
  prepared.frames = decoded.frames;

  const bool turn = decoded.orientation != 1;
  const bool swap = swapsSides(decoded.orientation);
  const int32_t width = static_cast<int32_t>(swap ? decoded.height : decoded.width);  // upright
  const int32_t height = static_cast<int32_t>(swap ? decoded.width : decoded.height);
  const FittedSize size = fitSize(width, height, box, box);
  const FittedSize again = fitSize(size.width, size.height, box, box);
  const bool shrinks = size.width < width || size.height < height;
  // As for PNG, a fitted size that the player would stretch again leaves an upright picture as it
  // is; one to be turned is stored anew anyway, and then as small as the card.
  const bool fit = shrinks && (turn || (again.width == size.width && again.height == size.height));
  if (!turn && !fit) {
    prepared.png = false;
    prepared.file = std::move(file);
    prepared.format = pictureFormatName(format);
    return {};
  }

  RgbPicture picture;
  if (fit) {
    const RgbRowReader readRow = [&](uint32_t y, uint8_t*) {
      return SourceRow{decoded.rgba.get() + static_cast<size_t>(y) * decoded.width * 4, 4};
    };
    shrinkRowsByAreaAveraging(decoded.width, decoded.height, readRow, swap ? size.height : size.width,
                              swap ? size.width : size.height, picture);
  } else {
    picture = wholePicture(decoded);
  }
  decoded.rgba.reset();
  picture = turnedUpright(picture, decoded.orientation);

  prepared.png = format != PictureFormat::kJpeg;
  const bool written = prepared.png ? writePng(picture, prepared.file) : writeJpeg(picture, kCardJpegQuality, prepared.file);
  if (!written) return "zorvi could not store it " + std::string(fit ? "fitted to the card" : "turned upright");
  prepared.format = std::string(pictureFormatName(format)) + " " + sizeText(decoded.width, decoded.height);
  if (turn) prepared.format += ", turned upright";
  if (fit) prepared.format += (turn ? ", fitted to " : " fitted to ") + sizeText(picture.width, picture.height);
  if (prepared.png) prepared.format += ", stored as PNG";
  return {};
}

}  // namespace zorvi
