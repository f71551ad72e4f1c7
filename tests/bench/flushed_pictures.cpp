// Pictures the benchmark writes itself: the same picture again with the framings that cost a
// decoder most per byte (zlib flushing after every few bytes of image data, after every row, no
// compression at all), and flat-colour pictures without row filters, whose matches repeat a pixel.
#include <zlib.h>

#include <cstring>

#include "bench_cases.h"
#include "core/pictures/png_chunks.h"
#include "core/pictures/png_decoder.h"
#include "core/pictures/png_format.h"

namespace zorvi::bench {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kImageDataChunk = 8192;  // libpng's IDAT size
constexpr size_t kSignatureAndHeader = 8 + 12 + 13;

void appendBigEndian32(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void appendChunk(Bytes& out, const char* type, const uint8_t* data, size_t length) {
  appendBigEndian32(out, static_cast<uint32_t>(length));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + length);
  appendBigEndian32(out, static_cast<uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(length + 4))));
}

Bytes pngOf(const Bytes& signatureAndHeader, const Bytes& stream) {
  Bytes file(signatureAndHeader.begin(), signatureAndHeader.begin() + kSignatureAndHeader);
  for (size_t at = 0; at < stream.size(); at += kImageDataChunk) {
    appendChunk(file, "IDAT", stream.data() + at, std::min(kImageDataChunk, stream.size() - at));
  }
  appendChunk(file, "IEND", nullptr, 0);
  return file;
}

// The signature and header of an 8-bit picture of `channels` samples a pixel (colour type 0, 2 or
// 6 for one, three or four), not interlaced.
Bytes signatureAndHeader(uint32_t width, uint32_t height, int channels) {
  static constexpr uint8_t kColourTypes[5] = {0, 0, 0, 2, 6};
  Bytes header;
  appendBigEndian32(header, width);
  appendBigEndian32(header, height);
  header.insert(header.end(), {8, kColourTypes[channels], 0, 0, 0});
  Bytes file(std::begin(kPngSignature), std::end(kPngSignature));
  appendChunk(file, "IHDR", header.data(), header.size());
  return file;
}

// One colour over the whole picture, every row of filter type 0.
NamedPng flatPicture(uint32_t width, uint32_t height, int channels, int level) {
  static constexpr uint8_t kColour[4] = {0x2b, 0x57, 0x9a, 0xff};
  Bytes raw;
  raw.reserve(size_t{height} * (1 + size_t{width} * channels));
  for (uint32_t y = 0; y < height; y++) {
    raw.push_back(0);
    for (uint32_t x = 0; x < width; x++) raw.insert(raw.end(), kColour, kColour + channels);
  }
  static constexpr const char* kKinds[5] = {"", "grey", "", "rgb", "rgba"};
  return {"flat-" + std::string(kKinds[channels]) + "-" + std::to_string(width) + "x" + std::to_string(height) +
              "-level" + std::to_string(level),
          pngOf(signatureAndHeader(width, height, channels), zlibStream(raw, level, Z_DEFAULT_STRATEGY, 0))};
}

}  // namespace

Bytes zlibStream(const Bytes& raw, int level, int strategy, size_t flushEvery) {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, 15, 8, strategy);
  Bytes out(2 * raw.size() + 1024);  // room for the worst framing: a few bytes a flush
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const size_t step = flushEvery == 0 ? raw.size() : flushEvery;
  for (size_t at = 0; at < raw.size(); at += step) {
    const size_t piece = std::min(step, raw.size() - at);
    stream.next_in = const_cast<uint8_t*>(raw.data() + at);
    stream.avail_in = static_cast<uInt>(piece);
    deflate(&stream, at + piece == raw.size() ? Z_FINISH : Z_SYNC_FLUSH);
  }
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::vector<NamedPng> flatPictures() {
  std::vector<NamedPng> pictures;
  for (int channels : {1, 3, 4}) pictures.push_back(flatPicture(1024, 768, channels, 6));
  pictures.push_back(flatPicture(1024, 768, 3, 9));
  pictures.push_back(flatPicture(4000, 3000, 3, 6));
  return pictures;
}

std::vector<NamedPng> flushedPictures(const NamedPng& original) {
  PngDecoder decoder;
  if (loadFromBytes(decoder, original.file.data(), static_cast<uint32_t>(original.file.size())) != PngResult::kOk ||
      decoder.interlace != 0 || inflate(decoder) != PngResult::kOk) {
    return {};
  }
  const Bytes raw(decoder.raw.data(), decoder.raw.data() + decoder.raw.size());
  const size_t row = decoder.raw.size() / decoder.height;
  return {
      {original.name + "-flush37", pngOf(original.file, zlibStream(raw, 6, Z_DEFAULT_STRATEGY, 37))},
      {original.name + "-flush1k", pngOf(original.file, zlibStream(raw, 6, Z_DEFAULT_STRATEGY, 1024))},
      {original.name + "-flushrow", pngOf(original.file, zlibStream(raw, 6, Z_DEFAULT_STRATEGY, row))},
      {original.name + "-stored", pngOf(original.file, zlibStream(raw, 0, Z_DEFAULT_STRATEGY, 0))},
  };
}

}  // namespace zorvi::bench
