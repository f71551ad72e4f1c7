#include "authoring/pictures/picture_fitting.h"

#include "authoring/language/translation.h"
#include "authoring/pictures/area_average.h"
#include "authoring/pictures/jpeg_block_means.h"
#include "authoring/pictures/jpeg_writer.h"
#include "authoring/pictures/picture_decoding.h"
#include "authoring/pictures/picture_scaling.h"
#include "authoring/pictures/png_writer.h"
#include "authoring/pictures/transparency.h"
#include "authoring/pictures/upright.h"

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

// What a picture needs before it is stored. `width` × `height` is the size to shrink it to, as it
// is stored (before turning).
struct Treatment {
  bool fit = false;
  bool turn = false;
  bool transparent = false;  // it may hold transparent pixels
  bool whole = false;        // kept whole when it is not fitted, whatever else it needs
  int32_t width = 0;
  int32_t height = 0;
};

// The picture to store: fitted, or whole to be turned or laid on white. For one stored as it is,
// only the check that its pixels decode. `flattened`: it had transparent pixels.
std::string readPicture(const Bytes& file, PictureFormat format, const Treatment& treatment, DecodedPicture& decoded,
                        RgbPicture& picture, bool& flattened) {
  flattened = false;
  if (treatment.fit && !treatment.transparent &&
      fitFromBlockMeans(file, format, decoded, treatment.width, treatment.height, picture)) {
    return {};
  }
  const std::string problem = decodePixels(file, decoded);
  if (!problem.empty()) return problem;
  flattened = treatment.transparent &&
              flattenOntoWhite(decoded.rgba.get(), static_cast<size_t>(decoded.width) * decoded.height);
  if (treatment.fit) {
    const RgbRowReader readRow = [&decoded](uint32_t y, uint8_t*) {
      return SourceRow{decoded.rgba.get() + static_cast<size_t>(y) * decoded.width * 4, 4};
    };
    shrinkRowsByAreaAveraging(decoded.width, decoded.height, readRow, treatment.width, treatment.height, picture);
  } else if (treatment.turn || flattened || treatment.whole) {
    picture = wholePicture(decoded);
  }
  decoded.rgba.reset();
  return {};
}

// The picture written as the player will read it: a JPEG stays a JPEG, any other becomes a PNG.
std::string storePicture(const RgbPicture& picture, PictureFormat format, PreparedPicture& prepared) {
  prepared.png = format != PictureFormat::kJpeg;
  const bool written = prepared.png ? writePng(picture, prepared.file) : writeJpeg(picture, kCardJpegQuality, prepared.file);
  return written ? std::string() : tr("zorvi could not store it again");
}

// "PNG 300 x 300 with transparency, flattened onto white": the start of what became of it.
std::string describedSource(PictureFormat format, const DecodedPicture& decoded, bool flattened) {
  return std::string(pictureFormatName(format)) + " " + sizeText(decoded.width, decoded.height) +
         (flattened ? tr(" with transparency, flattened onto white") : std::string());
}

std::string keptAsItIs(Bytes file, PictureFormat format, PreparedPicture& prepared) {
  prepared.png = format == PictureFormat::kPng;
  prepared.file = std::move(file);
  prepared.format = pictureFormatName(format);
  prepared.unchanged = true;
  return {};
}

}  // namespace

std::string preparePicture(Bytes file, PictureFormat format, int32_t box, PreparedPicture& prepared) {
  DecodedPicture decoded;
  std::string problem = inspectPicture(file, format, decoded);
  if (!problem.empty()) return problem;
  prepared.frames = decoded.frames;

  Treatment treatment;
  treatment.turn = decoded.orientation != 1;
  treatment.transparent = mayBeTransparent(file, format);
  if (format == PictureFormat::kPng && !treatment.transparent) return keptAsItIs(std::move(file), format, prepared);
  const bool swap = swapsSides(decoded.orientation);
  const int32_t width = static_cast<int32_t>(swap ? decoded.height : decoded.width);  // upright
  const int32_t height = static_cast<int32_t>(swap ? decoded.width : decoded.height);
  const FittedSize size = fitSize(width, height, box, box);
  const FittedSize again = fitSize(size.width, size.height, box, box);
  const bool shrinks = size.width < width || size.height < height;
  // As for PNG, a fitted size that the player would stretch again leaves an upright picture as it
  // is; one to be turned is stored anew anyway, and then as small as the card.
  treatment.fit = shrinks && (treatment.turn || (again.width == size.width && again.height == size.height));
  treatment.width = swap ? size.height : size.width;
  treatment.height = swap ? size.width : size.height;

  RgbPicture picture;
  problem = readPicture(file, format, treatment, decoded, picture, prepared.flattened);
  if (!problem.empty()) return problem;
  if (!treatment.turn && !treatment.fit && !prepared.flattened) return keptAsItIs(std::move(file), format, prepared);
  picture = turnedUpright(picture, decoded.orientation);
  problem = storePicture(picture, format, prepared);
  if (!problem.empty()) return problem;
  prepared.format = describedSource(format, decoded, prepared.flattened);
  if (treatment.turn) prepared.format += tr(", turned upright");
  if (treatment.fit) {
    prepared.format += tr(treatment.turn || prepared.flattened ? toTranslate(", fitted to {}") : toTranslate(" fitted to {}"),
                          sizeText(picture.width, picture.height));
  }
  if (prepared.png && format != PictureFormat::kPng) prepared.format += tr(", stored as PNG");
  return {};
}

std::string prepareRewardPicture(Bytes file, PictureFormat format, FittedSize shown, PreparedPicture& prepared) {
  DecodedPicture decoded;
  std::string problem = inspectPicture(file, format, decoded);
  if (!problem.empty()) return problem;
  const bool swap = swapsSides(decoded.orientation);
  const int32_t width = static_cast<int32_t>(swap ? decoded.height : decoded.width);  // upright
  const int32_t height = static_cast<int32_t>(swap ? decoded.width : decoded.height);
  const FittedSize own = fitSize(width, height, shown.width >= shown.height ? shown.width : shown.height,
                                 shown.width >= shown.height ? shown.width : shown.height);
  if (own.width == shown.width && own.height == shown.height) {
    return preparePicture(std::move(file), format, shown.width >= shown.height ? shown.width : shown.height, prepared);
  }
  prepared.frames = decoded.frames;
  const FittedSize inside = fitSize(width, height, shown.width, shown.height);
  Treatment treatment;
  treatment.turn = decoded.orientation != 1;
  treatment.transparent = mayBeTransparent(file, format);
  treatment.fit = inside.width < width || inside.height < height;
  treatment.whole = true;
  treatment.width = swap ? inside.height : inside.width;
  treatment.height = swap ? inside.width : inside.height;
  RgbPicture picture;
  problem = readPicture(file, format, treatment, decoded, picture, prepared.flattened);
  if (!problem.empty()) return problem;
  picture = turnedUpright(picture, decoded.orientation);
  if (!treatment.fit) picture = enlarged(picture, inside.width, inside.height);
  problem = storePicture(centredOnWhite(picture, shown.width, shown.height), format, prepared);
  if (!problem.empty()) return problem;
  prepared.format = describedSource(format, decoded, prepared.flattened);
  if (treatment.turn) prepared.format += tr(", turned upright");
  prepared.format += tr(", fitted to {} inside the {} of the question's picture, on white",
                        sizeText(inside.width, inside.height), sizeText(shown.width, shown.height));
  if (prepared.png && format != PictureFormat::kPng) prepared.format += tr(", stored as PNG");
  return {};
}

bool shownPictureSize(const Bytes& stored, int32_t box, FittedSize& shown) {
  DecodedPicture decoded;
  const PictureFormat format = pictureFormatOf(stored);
  if (format == PictureFormat::kUnknown || !inspectPicture(stored, format, decoded).empty()) return false;
  shown = fitSize(static_cast<int32_t>(decoded.width), static_cast<int32_t>(decoded.height), box, box);
  return shown.width > 0 && shown.height > 0;
}

}  // namespace zorvi
