#include "pictures/png_unfilter.h"

namespace zorvi {
namespace {

constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kFilterSub = 1;
constexpr uint8_t kFilterUp = 2;
constexpr uint8_t kFilterAverage = 3;
constexpr uint8_t kFilterPaeth = 4;

unsigned distance(int x, int y) { return static_cast<unsigned>(x > y ? x - y : y - x); }

// a is the byte one unit to the left, b the byte above, c the byte above and to the left.
unsigned paeth(int a, int b, int c) {
  unsigned fromA = distance(b, c);
  unsigned fromB = distance(a, c);
  unsigned fromC = distance(a + b, 2 * c);
  if (fromA <= fromB && fromA <= fromC) return static_cast<unsigned>(a);
  if (fromB <= fromC) return static_cast<unsigned>(b);
  return static_cast<unsigned>(c);
}

unsigned predictor(uint8_t filter, int a, int b, int c) {
  switch (filter) {
    case kFilterSub: return static_cast<unsigned>(a);
    case kFilterUp: return static_cast<unsigned>(b);
    case kFilterAverage: return static_cast<unsigned>(a + b) / 2;  // the sum keeps its ninth bit
    default: return paeth(a, b, c);
  }
}

}  // namespace

const uint8_t* unfilterRow(uint8_t filter, const uint8_t* filtered, const uint8_t* prior,
                           uint8_t* line, size_t length, size_t unit) {
  if (filter == kFilterNone) return filtered;
  if (filter > kFilterPaeth) return nullptr;
  for (size_t i = 0; i < length; i++) {
    bool hasLeft = i >= unit;
    int a = hasLeft ? line[i - unit] : 0;
    int b = prior != nullptr ? prior[i] : 0;
    int c = prior != nullptr && hasLeft ? prior[i - unit] : 0;
    line[i] = static_cast<uint8_t>(filtered[i] + predictor(filter, a, b, c));
  }
  return line;
}

}  // namespace zorvi
