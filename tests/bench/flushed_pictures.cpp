// The same picture written again with the framings that cost a decoder most per byte: zlib
// flushing after every few bytes of image data, after every row, and no compression at all.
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

// The zlib stream of `raw` at `level`, flushed (Z_SYNC_FLUSH) after every `flushEvery` bytes of
// input; 0 flushes only at the end.
Bytes compress(const Bytes& raw, int level, size_t flushEvery) {
  z_stream stream{};
  deflateInit(&stream, level);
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

Bytes pngOf(const Bytes& original, const Bytes& stream) {
  Bytes file(original.begin(), original.begin() + kSignatureAndHeader);
  for (size_t at = 0; at < stream.size(); at += kImageDataChunk) {
    appendChunk(file, "IDAT", stream.data() + at, std::min(kImageDataChunk, stream.size() - at));
  }
  appendChunk(file, "IEND", nullptr, 0);
  return file;
}

}  // namespace

std::vector<NamedPng> flushedPictures(const NamedPng& original) {
  PngDecoder decoder;
  reset(decoder);
  if (loadFromBytes(decoder, original.file.data(), static_cast<uint32_t>(original.file.size())) != PngResult::kOk ||
      decoder.interlace != 0 || inflate(decoder) != PngResult::kOk) {
    release(decoder);
    return {};
  }
  const Bytes raw(decoder.rawData, decoder.rawData + decoder.rawSize);
  const size_t row = decoder.rawSize / decoder.height;
  release(decoder);
  return {
      {original.name + "-flush37", pngOf(original.file, compress(raw, 6, 37))},
      {original.name + "-flush1k", pngOf(original.file, compress(raw, 6, 1024))},
      {original.name + "-flushrow", pngOf(original.file, compress(raw, 6, row))},
      {original.name + "-stored", pngOf(original.file, compress(raw, 0, 0))},
  };
}

}  // namespace zorvi::bench
