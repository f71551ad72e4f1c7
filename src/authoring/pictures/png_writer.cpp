#include "authoring/pictures/png_writer.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

#include "core/pictures/png_chunks.h"
#include "core/pictures/png_unfilter.h"

namespace zorvi {

namespace {

constexpr uint8_t kTruecolour = 2;
constexpr size_t kPixelBytes = 3;
constexpr int kFilterTypes = 5;
constexpr uint64_t kMaxChunkLength = 0x7FFFFFFF;

void appendBigEndian32(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void appendChunk(Bytes& png, const char* type, const uint8_t* data, size_t length) {
  appendBigEndian32(png, static_cast<uint32_t>(length));
  const size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data, data + length);
  appendBigEndian32(png, static_cast<uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(length + 4))));
}

// What filter `type` predicts from the byte to the left (a), above (b) and above-left (c).
uint8_t predictor(int type, uint8_t a, uint8_t b, uint8_t c) {
  switch (type) {
    case 1: return a;
    case 2: return b;
    case 3: return static_cast<uint8_t>((a + b) / 2);
    case 4: return static_cast<uint8_t>(paeth(a, b, c));
    default: return 0;
  }
}

// Writes `row` filtered with `type` into `out`; `prior` is the row above (zeros above the first).
void filterRow(int type, const uint8_t* row, const uint8_t* prior, size_t length, uint8_t* out) {
  for (size_t k = 0; k < length; ++k) {
    const uint8_t a = k >= kPixelBytes ? row[k - kPixelBytes] : 0;
    const uint8_t c = k >= kPixelBytes ? prior[k - kPixelBytes] : 0;
    out[k] = static_cast<uint8_t>(row[k] - predictor(type, a, prior[k], c));
  }
}

uint64_t signedSum(const uint8_t* bytes, size_t length) {
  uint64_t sum = 0;
  for (size_t k = 0; k < length; ++k) sum += bytes[k] < 128 ? bytes[k] : 256 - bytes[k];
  return sum;
}

// Filters `row` into `out` (its filter byte, then the row) with the filter of the smallest sum.
void filterRowAdaptively(const uint8_t* row, const uint8_t* prior, size_t length, Bytes& trial, uint8_t* out) {
  uint64_t bestSum = std::numeric_limits<uint64_t>::max();
  for (int type = 0; type < kFilterTypes; ++type) {
    filterRow(type, row, prior, length, trial.data());
    const uint64_t sum = signedSum(trial.data(), length);
    if (sum < bestSum) {
      bestSum = sum;
      out[0] = static_cast<uint8_t>(type);
      std::copy(trial.begin(), trial.end(), out + 1);
    }
  }
}

// The image data before compression: every row behind its filter byte.
Bytes filteredRows(const RgbPicture& picture) {
  const size_t length = kPixelBytes * static_cast<size_t>(picture.width);
  const Bytes zeroRow(length, 0);
  Bytes trial(length);
  Bytes rows((length + 1) * static_cast<size_t>(picture.height));
  const uint8_t* prior = zeroRow.data();
  for (size_t y = 0; y < static_cast<size_t>(picture.height); ++y) {
    const uint8_t* row = picture.samples.data() + y * length;
    filterRowAdaptively(row, prior, length, trial, rows.data() + y * (length + 1));
    prior = row;
  }
  return rows;
}

bool compressed(const Bytes& data, Bytes& out) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  out.resize(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  out.resize(size);
  return true;
}

Bytes headerOf(const RgbPicture& picture) {
  Bytes header;
  appendBigEndian32(header, static_cast<uint32_t>(picture.width));
  appendBigEndian32(header, static_cast<uint32_t>(picture.height));
  header.insert(header.end(), {8, kTruecolour, 0, 0, 0});  // depth, colour type, methods, no interlace
  return header;
}

}  // namespace

bool writePng(const RgbPicture& picture, Bytes& png) {
  png.clear();
  if (picture.width <= 0 || picture.height <= 0) return false;
  const uint64_t rowLength = kPixelBytes * static_cast<uint64_t>(picture.width);
  if (picture.samples.size() != rowLength * static_cast<uint64_t>(picture.height)) return false;
  // The compressed rows go into one IDAT chunk, and zlib's sizes are 32 bits wide on Windows.
  const uint64_t rawSize = (rowLength + 1) * static_cast<uint64_t>(picture.height);
  if (rawSize > kMaxChunkLength || compressBound(static_cast<uLong>(rawSize)) > kMaxChunkLength) return false;

  Bytes imageData;
  if (!compressed(filteredRows(picture), imageData)) return false;
  const Bytes header = headerOf(picture);
  png.assign(std::begin(kPngSignature), std::end(kPngSignature));
  appendChunk(png, "IHDR", header.data(), header.size());
  appendChunk(png, "IDAT", imageData.data(), imageData.size());
  appendChunk(png, "IEND", nullptr, 0);
  return true;
}

}  // namespace zorvi
