#include "authoring/area_average.h"

#include <algorithm>
#include <cstdlib>

namespace zorvi {

namespace {

// How one source pixel of a row of `from` falls onto `to` result pixels (to <= from). On a common
// scale where a source pixel is `to` long and a result pixel `from` long, it overlaps result
// pixel `first` by `firstWeight` and, when it crosses a border, `first + 1` by the rest.
struct Span {
  uint32_t first;
  uint64_t firstWeight;
  uint64_t secondWeight;
};

Span spanOf(uint64_t index, uint64_t from, uint64_t to) {
  const uint64_t start = index * to;
  const uint64_t first = start / from;
  const uint64_t firstWeight = std::min(start + to, (first + 1) * from) - start;
  return Span{static_cast<uint32_t>(first), firstWeight, to - firstWeight};
}

// One DIB row as R, G, B samples.
void readRgbRow(const DibFormat& format, const uint8_t* row, uint8_t* rgb) {
  const uint32_t width = static_cast<uint32_t>(format.width);
  if (format.bitCount >= 24) {
    const uint32_t step = format.bitCount / 8;
    for (uint32_t x = 0; x < width; ++x, row += step, rgb += 3) {
      rgb[0] = row[2];
      rgb[1] = row[1];
      rgb[2] = row[0];
    }
    return;
  }
  const uint32_t bits = format.bitCount;
  const uint32_t mask = (1u << bits) - 1;
  for (uint32_t x = 0; x < width; ++x, rgb += 3) {
    const uint32_t bit = x * bits;
    const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
    const DibColour& colour = format.colours[index];
    rgb[0] = colour.red;
    rgb[1] = colour.green;
    rgb[2] = colour.blue;
  }
}

// The samples of one source row summed into result columns. `sums` holds one result pixel more
// than the row: a span that ends on the last border adds its zero second weight there.
void sumRowIntoColumns(const uint8_t* rgb, const std::vector<Span>& columns, uint64_t* sums) {
  for (const Span& span : columns) {
    uint64_t* first = sums + 3 * static_cast<size_t>(span.first);
    for (int c = 0; c < 3; ++c) {
      first[c] += span.firstWeight * rgb[c];
      first[3 + c] += span.secondWeight * rgb[c];
    }
    rgb += 3;
  }
}

void addWeighted(const uint64_t* rowSums, size_t count, uint64_t weight, uint64_t* sums) {
  for (size_t k = 0; k < count; ++k) sums[k] += weight * rowSums[k];
}

}  // namespace

bool shrinkRowsByAreaAveraging(uint32_t sourceWidth, uint32_t sourceHeight, const RgbRowReader& readRow, int32_t width,
                               int32_t height, RgbPicture& shrunk) {
  if (width < 1 || height < 1 || static_cast<uint32_t>(width) > sourceWidth ||
      static_cast<uint32_t>(height) > sourceHeight) {
    return false;
  }
  std::vector<Span> columns(sourceWidth);
  for (uint32_t x = 0; x < sourceWidth; ++x) columns[x] = spanOf(x, sourceWidth, static_cast<uint64_t>(width));

  const size_t rowSamples = 3 * static_cast<size_t>(width);
  std::vector<uint8_t> rgb(3 * static_cast<size_t>(sourceWidth));
  std::vector<uint64_t> rowSums(rowSamples + 3);
  std::vector<uint64_t> sums(rowSamples * static_cast<size_t>(height));
  for (uint32_t y = 0; y < sourceHeight; ++y) {
    readRow(y, rgb.data());
    std::fill(rowSums.begin(), rowSums.end(), 0);
    sumRowIntoColumns(rgb.data(), columns, rowSums.data());
    const Span span = spanOf(y, sourceHeight, static_cast<uint64_t>(height));
    uint64_t* first = sums.data() + rowSamples * span.first;
    addWeighted(rowSums.data(), rowSamples, span.firstWeight, first);
    if (span.secondWeight != 0) addWeighted(rowSums.data(), rowSamples, span.secondWeight, first + rowSamples);
  }

  // Every result pixel gathers weights that add up to sourceWidth × sourceHeight.
  const uint64_t total = static_cast<uint64_t>(sourceWidth) * sourceHeight;
  shrunk.width = width;
  shrunk.height = height;
  shrunk.samples.resize(rowSamples * static_cast<size_t>(height));
  for (size_t k = 0; k < shrunk.samples.size(); ++k) {
    shrunk.samples[k] = static_cast<uint8_t>((sums[k] + total / 2) / total);
  }
  return true;
}

bool shrinkByAreaAveraging(const DecodedPng& decoded, int32_t width, int32_t height, RgbPicture& shrunk) {
  const DibFormat& format = decoded.format;
  return shrinkRowsByAreaAveraging(
      static_cast<uint32_t>(format.width), static_cast<uint32_t>(std::abs(format.height)),
      [&](uint32_t y, uint8_t* rgb) {
        readRgbRow(format, decoded.pixels.data() + static_cast<size_t>(y) * format.stride, rgb);
      },
      width, height, shrunk);
}

}  // namespace zorvi
