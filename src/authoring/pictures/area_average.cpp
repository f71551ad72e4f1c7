#include "authoring/pictures/area_average.h"

#include <algorithm>
#include <cstdlib>

namespace zorvi {

namespace {

// How one source row of `from` falls onto `to` result rows (to <= from). On a common scale where
// a source row is `to` high and a result row `from` high, it overlaps result row `first` by
// `firstWeight` and, when it crosses a border, `first + 1` by the rest.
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

// What one result column gathers of a source row, on the same scale: every source pixel from
// `firstWhole` up to `endWhole` whole (`to` each), and the parts of the pixels on either side that
// it covers (a zero weight where its border falls between two pixels).
struct Column {
  uint32_t firstWhole;
  uint32_t endWhole;
  uint32_t left;  // the pixel before firstWhole, or firstWhole itself with no weight
  uint32_t right;  // the pixel at endWhole, or the last one with no weight
  uint64_t leftWeight;
  uint64_t rightWeight;
};

std::vector<Column> columnsOf(uint64_t from, uint64_t to) {
  std::vector<Column> columns(to);
  for (uint64_t j = 0; j < to; ++j) {
    const uint64_t start = j * from, end = (j + 1) * from;  // the result pixel, in source units of `to`
    Column& column = columns[j];
    column.firstWhole = static_cast<uint32_t>((start + to - 1) / to);
    column.endWhole = static_cast<uint32_t>(end / to);
    column.leftWeight = column.firstWhole * to - start;
    column.left = column.leftWeight ? column.firstWhole - 1 : column.firstWhole;
    column.rightWeight = end - column.endWhole * to;
    column.right = column.rightWeight ? column.endWhole : static_cast<uint32_t>(from - 1);
  }
  return columns;
}

// One source row, `step` bytes a pixel with R, G, B first, summed into the result columns.
void sumRowIntoColumns(const uint8_t* row, size_t step, uint64_t to, const std::vector<Column>& columns,
                       uint64_t* sums) {
  for (const Column& column : columns) {
    uint64_t whole[3] = {0, 0, 0};
    const uint8_t* pixel = row + step * column.firstWhole;
    for (uint32_t x = column.firstWhole; x < column.endWhole; ++x, pixel += step) {
      whole[0] += pixel[0];
      whole[1] += pixel[1];
      whole[2] += pixel[2];
    }
    const uint8_t* left = row + step * column.left;
    const uint8_t* right = row + step * column.right;
    for (int c = 0; c < 3; ++c) sums[c] = to * whole[c] + column.leftWeight * left[c] + column.rightWeight * right[c];
    sums += 3;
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
  const std::vector<Column> columns = columnsOf(sourceWidth, static_cast<uint64_t>(width));
  const size_t rowSamples = 3 * static_cast<size_t>(width);
  std::vector<uint8_t> buffer(3 * static_cast<size_t>(sourceWidth));
  std::vector<uint64_t> rowSums(rowSamples);
  std::vector<uint64_t> sums(rowSamples * static_cast<size_t>(height));
  for (uint32_t y = 0; y < sourceHeight; ++y) {
    const SourceRow row = readRow(y, buffer.data());
    sumRowIntoColumns(row.pixels, row.step, static_cast<uint64_t>(width), columns, rowSums.data());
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
        return SourceRow{rgb, 3};
      },
      width, height, shrunk);
}

}  // namespace zorvi
