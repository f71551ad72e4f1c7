#include "authoring/pictures/picture_fitting.h"

#include "authoring/pictures/area_average.h"
#include "authoring/pictures/jpeg_block_means.h"
#include "authoring/pictures/jpeg_writer.h"
#include "authoring/pictures/picture_decoding.h"
#include "authoring/pictures/png_writer.h"
#include "authoring/pictures/upright.h"
#include "core/pictures/fit_size.h"
#include "authoring/language/translation.h"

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

// A photo of at least eight times the card's size in each direction is fitted from the means of
// its 8 x 8 blocks, without decoding its pixels, when its sides are whole blocks, as cameras make
// them (a last block cut short would weigh as a whole one). Anything else, or a photo whose data
// the means' reading refuses, is fitted from its decoded pixels.
bool fitFromBlockMeans(const Bytes& file, PictureFormat format, const DecodedPicture& decoded, int32_t width,
                       int32_t height, RgbPicture& picture) {
  if (format != PictureFormat::kJpeg || decoded.width % 8 != 0 || decoded.height % 8 != 0 ||
      decoded.width / 8 < static_cast<uint32_t>(width) || decoded.height / 8 < static_cast<uint32_t>(height)) {
    return false;
  }
  RgbPicture means;
  if (!decodeJpegBlockMeans(file.data(), file.size(), decoded.width, decoded.height, means)) return false;
  const RgbRowReader readRow = [&means](uint32_t y, uint8_t*) {
    return SourceRow{means.samples.data() + 3 * static_cast<size_t>(y) * static_cast<size_t>(means.width), 3};
  };
  return shrinkRowsByAreaAveraging(static_cast<uint32_t>(means.width), static_cast<uint32_t>(means.height), readRow,
                                   width, height, picture);
}

// What is to be stored: the picture fitted to width x height, or whole to be turned. For one
// stored as it is, only the check that its pixels decode.
std::string readPicture(const Bytes& file, PictureFormat format, bool fit, bool turn, int32_t width, int32_t height,
                        DecodedPicture& decoded, RgbPicture& picture) {
  if (fit && fitFromBlockMeans(file, format, decoded, width, height, picture)) return {};
  const std::string problem = decodePixels(file, decoded);
  if (!problem.empty()) return problem;
  if (fit) {
    const RgbRowReader readRow = [&decoded](uint32_t y, uint8_t*) {
      return SourceRow{decoded.rgba.get() + static_cast<size_t>(y) * decoded.width * 4, 4};
    };
    shrinkRowsByAreaAveraging(decoded.width, decoded.height, readRow, width, height, picture);
  } else if (turn) {
    picture = wholePicture(decoded);
  }
  decoded.rgba.reset();
  return {};
}

}  // namespace

std::string preparePicture(Bytes file, PictureFormat format, int32_t box, PreparedPicture& prepared) {
  DecodedPicture decoded;
  std::string problem = inspectPicture(file, format, decoded);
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

  RgbPicture picture;
  problem = readPicture(file, format, fit, turn, swap ? size.height : size.width, swap ? size.width : size.height,
                        decoded, picture);
  if (!problem.empty()) return problem;
  if (!turn && !fit) {
    prepared.png = false;
    prepared.file = std::move(file);
    prepared.format = pictureFormatName(format);
    return {};
  }
  picture = turnedUpright(picture, decoded.orientation);

  prepared.png = format != PictureFormat::kJpeg;
  const bool written = prepared.png ? writePng(picture, prepared.file) : writeJpeg(picture, kCardJpegQuality, prepared.file);
  if (!written) {
    return fit ? tr("zorvi could not store it fitted to the card") : tr("zorvi could not store it turned upright");
  }
  prepared.format = std::string(pictureFormatName(format)) + " " + sizeText(decoded.width, decoded.height);
  if (turn) prepared.format += tr(", turned upright");
  if (fit) prepared.format += tr(turn ? toTranslate(", fitted to {}") : toTranslate(" fitted to {}"),
                                 sizeText(picture.width, picture.height));
  if (prepared.png) prepared.format += tr(", stored as PNG");
  return {};
}

}  // namespace zorvi
