/*
 * Takes a PngDecoder record from empty to header-parsed to inflated, the state checks enforcing
 * that order. Loading reads IHDR, walks the later chunks and checks the format last; it keeps only
 * pointers into the caller's file bytes, so these must stay valid while inflating. Inflating goes
 * back to the first IDAT chunk found by the walk and leaves filtered rows in `raw`, from which the
 * DIB side makes pixels.
 */
#include "core/pictures/png_decoder.h"

#include <cstring>
#include <utility>

#include "core/pictures/inflater.h"
#include "core/pictures/png_chunks.h"
#include "core/pictures/png_format.h"

namespace zorvi {
namespace {

constexpr uint32_t kMinimumFileSize = 16;
// Width is at offset 0, height at 4, and five single-byte fields follow at 8 to 12.
constexpr uint32_t kHeaderSize = 13;

// Steps over every chunk after IHDR until none can be read, IEND and what follows it included:
// notes the first PLTE and IDAT chunks and refuses critical chunks it does not know.
PngResult walkChunks(PngDecoder& decoder) {
  const uint8_t* fileEnd = decoder.data + decoder.dataSize;
  // A chunk cut off by the end of the file ends the walk without an error, so what was found
  // before it still counts.
  for (Chunk chunk; readChunk(decoder.cursor, fileEnd, chunk); decoder.cursor = chunk.next) {
    switch (chunk.kind) {
      case ChunkKind::kUnknownCritical: return PngResult::kUnknownCriticalChunk;
      case ChunkKind::kPalette:
        if (decoder.palette == nullptr) {
          decoder.palette = chunk.data;
          // Rounds down: a PLTE of 770 bytes gives 256 entries, and the 2 bytes left over are
          // ignored.
          decoder.paletteCount = chunk.length / 3;
        }
        break;
      case ChunkKind::kImageData:
        // Keeps the chunk's start, not its payload, because ImageDataSource reads the chunk header
        // again.
        if (decoder.firstImageData == nullptr) decoder.firstImageData = decoder.cursor;
        break;
      default: break;
    }
  }
  return PngResult::kOk;
}

PngResult readHeader(PngDecoder& decoder) {
  Chunk chunk;
  const uint8_t* first = decoder.data + sizeof kPngSignature;
  // The minimum length checked here is what lets checkFormat read up to header[12].
  if (!readChunk(first, decoder.data + decoder.dataSize, chunk) ||
      chunk.kind != ChunkKind::kHeader || chunk.length < kHeaderSize) {
    return PngResult::kBadHeader;
  }
  decoder.header = chunk.data;
  decoder.width = readBigEndian32(chunk.data);
  decoder.height = readBigEndian32(chunk.data + 4);
  if (decoder.width == 0 || decoder.height == 0) return PngResult::kZeroSize;
  decoder.cursor = chunk.next;
  return PngResult::kOk;
}

// Accepting only pairs findPngFormat knows lets the later steps dereference its result without a
// null check.
PngResult checkFormat(PngDecoder& decoder) {
  decoder.bitDepth = decoder.header[8];
  decoder.colourType = decoder.header[9];
  decoder.interlace = decoder.header[12];
  bool compressionMethod0 = decoder.header[10] == 0;
  bool filterMethod0 = decoder.header[11] == 0;
  if (findPngFormat(decoder.colourType, decoder.bitDepth) == nullptr || !compressionMethod0 ||
      !filterMethod0 || decoder.interlace > 1) {
    return PngResult::kUnsupportedFormat;
  }
  return PngResult::kOk;
}

}  // namespace

const char* pngResultText(PngResult result) {
  switch (result) {
    case PngResult::kOk: return "ok";
    case PngResult::kWrongState: return "the decoder is not in the state this step needs";
    case PngResult::kNotPng: return "not a PNG file";
    case PngResult::kBadHeader: return "the file does not start with a whole IHDR chunk";
    case PngResult::kZeroSize: return "the image has a width or height of 0";
    case PngResult::kUnknownCriticalChunk: return "a critical chunk of an unknown type";
    case PngResult::kUnsupportedFormat: return "a colour type, bit depth or method PNG does not define";
    case PngResult::kNoImageData: return "the file has no IDAT chunk";
    case PngResult::kTooLarge: return "the image is too large: its pixels would take more than 200 MB to decode";
    case PngResult::kOutOfMemory: return "out of memory";
    case PngResult::kBadImageData: return "the image data does not inflate";
    case PngResult::kBadFilter: return "a row filter type above 4";
    case PngResult::kStrideTooSmall: return "the bitmap rows given are too short";
  }
  return "unknown result";
}

void reset(PngDecoder& decoder) { decoder = PngDecoder{}; }

PngResult loadFromBytes(PngDecoder& decoder, const uint8_t* data, uint32_t size) {
  // A loaded decoder needs a reset before it can take another file.
  if (decoder.state != kPngEmpty || decoder.data != nullptr) return PngResult::kWrongState;
  if (data == nullptr || size < kMinimumFileSize ||
      std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) {
    return PngResult::kNotPng;
  }
  // Worked on a copy so that a failed load leaves the caller's record untouched.
  PngDecoder loaded{};
  loaded.data = data;
  loaded.dataSize = size;
  PngResult result = readHeader(loaded);
  if (result == PngResult::kOk) result = walkChunks(loaded);
  if (result == PngResult::kOk) result = checkFormat(loaded);
  if (result != PngResult::kOk) return result;
  loaded.state = kPngHeaderParsed;
  decoder = std::move(loaded);
  return PngResult::kOk;
}

PngResult inflate(PngDecoder& decoder) {
  if (decoder.state != kPngHeaderParsed) return PngResult::kWrongState;
  if (decoder.firstImageData == nullptr) return PngResult::kNoImageData;
  const PngFormat& format = *findPngFormat(decoder.colourType, decoder.bitDepth);
  uint32_t size;
  // `size` is set only when rawImageSize succeeds, and the sum is made in 64 bits. For 6000 × 5600
  // pixels at 24 bits on both sides, it is 5600 × 18001 + 5600 × 18000 = 201,605,600, below the
  // limit of 209,715,200.
  if (!rawImageSize(decoder.width, decoder.height, format.pngBits, decoder.interlace, size) ||
      size + dibImageBytes(decoder.width, decoder.height, format.dibBits) > kMaxDecodedBytes) {
    return PngResult::kTooLarge;
  }
  ByteBuffer raw(static_cast<uint8_t*>(heapAllocate(size)), size);
  if (raw.data() == nullptr) return PngResult::kOutOfMemory;

  ImageDataSource source(decoder.firstImageData, decoder.data + decoder.dataSize);
  size_t produced;
  // A stream giving more than `size` bytes fails here, as does one cut off before its final block;
  // `produced` has a meaning only on success. Failing leaves the state at kPngHeaderParsed, and
  // the local buffer goes with the return.
  if (inflateImageData(source, raw.data(), size, produced) != InflateResult::kOk) return PngResult::kBadImageData;
  // Short data leaves rows the stream never gave: make them zero rather than leave them unknown
  // (zero bytes are rows of filter 0 and pixel value 0).
  std::memset(raw.data() + produced, 0, size - produced);
  decoder.raw = std::move(raw);
  decoder.state = kPngInflated;
  return PngResult::kOk;
}

}  // namespace zorvi
