#include "authoring/pictures/picture_decoding.h"

#include <stb_image.h>

#include <cstdlib>

#include "authoring/pictures/gif_facts.h"
#include "authoring/pictures/jpeg_facts.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

constexpr int kRgba = 4;  // stb_image converts colours with SSE2 only into four samples a pixel

// Frame kinds other than baseline (0xC0), extended (0xC1) and progressive (0xC2) Huffman JPEG,
// to write out with tr().
const char* unreadFrameKind(uint8_t marker) {
  if (marker == 0xC3) return toTranslate("a lossless JPEG, which zorvi cannot read");
  if (marker >= 0xC5 && marker <= 0xC7) return toTranslate("a hierarchical JPEG, which zorvi cannot read");
  if (marker >= 0xC9) return toTranslate("a JPEG with arithmetic coding, which zorvi cannot read");
  return nullptr;
}

// What the decoder would pass over in silence: stb_image reads a cut JPEG as if grey followed,
// takes any four-component JPEG without an Adobe colour transform for YCbCr, writes past its
// table for a Huffman table of more than 256 codes, and decodes a scan whose Huffman table the
// file never gives with whatever its memory held.
std::string checkJpeg(const Bytes& file, DecodedPicture& decoded) {
  const JpegFacts facts = readJpegFacts(file.data(), file.size());
  if (facts.ending == JpegEnding::kDamaged) return tr("it is damaged: a marker is missing or broken");
  if (!facts.huffmanTablesWhole) return tr("it is damaged: a Huffman table is broken");
  if (facts.frameMarker == 0) {
    return facts.ending == JpegEnding::kCutShort ? tr("the file is cut short") : tr("it has no frame header");
  }
  if (const char* kind = unreadFrameKind(facts.frameMarker)) return tr(kind);
  if (!facts.scansHaveTheirTables) return tr("it is damaged: a part of it needs a Huffman table that it does not hold");
  if (facts.precision != 8) {
    return tr("its samples have {} bits; zorvi reads 8-bit JPEG only", facts.precision);
  }
  if (facts.components == 4 && facts.adobeTransform != 0 && facts.adobeTransform != 2) {
    return tr("it is CMYK without the Adobe marker that says how to read its colours; save it as RGB");
  }
  if (facts.ending == JpegEnding::kCutShort) return tr("the file is cut short");
  decoded.orientation = facts.orientation;
  return {};
}

std::string checkGif(const Bytes& file, DecodedPicture& decoded) {
  const GifFacts facts = readGifFacts(file.data(), file.size());
  if (!facts.firstFrameWhole) return tr("the file is cut short or damaged before the end of its first picture");
  decoded.frames = facts.frames;
  return {};
}

uint32_t littleEndian(const Bytes& file, size_t at, size_t bytes) {
  uint32_t value = 0;
  for (size_t k = bytes; k-- > 0;) value = value << 8 | file[at + k];
  return value;
}

// An uncompressed BMP holds every row in full; stb_image reads missing ones as black, and has no
// RLE.
std::string checkBmp(const Bytes& file) {
  if (file.size() < 34) return {};  // the decoder refuses what has no whole header
  const uint32_t offset = littleEndian(file, 10, 4);
  const bool core = littleEndian(file, 14, 4) == 12;
  const uint64_t width = core ? littleEndian(file, 18, 2) : littleEndian(file, 18, 4);
  const int32_t height = static_cast<int32_t>(core ? littleEndian(file, 20, 2) : littleEndian(file, 22, 4));
  const uint64_t bitCount = littleEndian(file, core ? 24 : 28, 2);
  const uint32_t compression = core ? 0 : littleEndian(file, 30, 4);
  constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
  if (compression == kRle8 || compression == kRle4) {
    return tr("it is compressed (RLE), which zorvi cannot read: save it again as an uncompressed BMP");
  }
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) return {};
  const uint64_t rows = static_cast<uint64_t>(std::abs(static_cast<int64_t>(height)));
  const uint64_t stride = (width * bitCount + 31) / 32 * 4;
  if (width > 0xFFFFFF || bitCount > 32) return {};  // the decoder refuses these
  return offset + stride * rows > file.size() ? tr("the file is cut short") : std::string();
}

std::string checkStructure(const Bytes& file, PictureFormat format, DecodedPicture& decoded) {
  switch (format) {
    case PictureFormat::kJpeg:
      return checkJpeg(file, decoded);
    case PictureFormat::kGif:
      return checkGif(file, decoded);
    case PictureFormat::kBmp:
      return checkBmp(file);
    case PictureFormat::kPng:
      return {};  // the player's own decoder has checked it before
    case PictureFormat::kUnknown:
      break;
  }
  return tr("it is not a JPEG, GIF or BMP picture");
}

int sizeForDecoder(const Bytes& file) {
  return file.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(file.size());
}

std::string decoderProblem() {
  return tr("it is damaged or of a kind that zorvi cannot read (the decoder says: {})", stbi_failure_reason());
}

}  // namespace

void DecoderPixelsFree::operator()(uint8_t* pixels) const {
  stbi_image_free(pixels);
}

std::string inspectPicture(const Bytes& file, PictureFormat format, DecodedPicture& decoded) {
  std::string problem = checkStructure(file, format, decoded);
  if (!problem.empty()) return problem;
  int width = 0, height = 0, components = 0;
  if (!stbi_info_from_memory(file.data(), sizeForDecoder(file), &width, &height, &components)) return decoderProblem();
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kLargestPicturePixels) {
    return tr("its {} x {} pixels are more than zorvi reads (50 million): save it smaller, for example 4000 pixels "
              "on its longest side",
              width, height);
  }
  decoded.width = static_cast<uint32_t>(width);
  decoded.height = static_cast<uint32_t>(height);
  return {};
}

std::string decodePixels(const Bytes& file, DecodedPicture& decoded) {
  int width = 0, height = 0, components = 0;
  decoded.rgba.reset(stbi_load_from_memory(file.data(), sizeForDecoder(file), &width, &height, &components, kRgba));
  if (!decoded.rgba) return decoderProblem();
  decoded.width = static_cast<uint32_t>(width);
  decoded.height = static_cast<uint32_t>(height);
  return {};
}

std::string decodePicture(const Bytes& file, PictureFormat format, DecodedPicture& decoded) {
  const std::string problem = inspectPicture(file, format, decoded);
  return problem.empty() ? decodePixels(file, decoded) : problem;
}

}  // namespace zorvi
