#include "core/pictures/png_unfilter.h"

#include <cstring>

namespace zorvi {
namespace {

constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kFilterSub = 1;
constexpr uint8_t kFilterUp = 2;
constexpr uint8_t kFilterAverage = 3;
constexpr uint8_t kFilterPaeth = 4;

// Each filter in a loop of its own; the first unit bytes have no byte to their left (a and c
// count as 0), and without a row above b and c count as 0, which makes Paeth the same as Sub.
void unfilterSub(const uint8_t* filtered, uint8_t* line, size_t length, size_t unit) {
  std::memcpy(line, filtered, unit < length ? unit : length);
  for (size_t i = unit; i < length; i++) line[i] = static_cast<uint8_t>(filtered[i] + line[i - unit]);
}

void unfilterUp(const uint8_t* filtered, const uint8_t* prior, uint8_t* line, size_t length) {
  for (size_t i = 0; i < length; i++) line[i] = static_cast<uint8_t>(filtered[i] + prior[i]);
}

// The sum of left and up keeps its ninth bit before halving.
void unfilterAverage(const uint8_t* filtered, const uint8_t* prior, uint8_t* line, size_t length, size_t unit) {
  const size_t start = unit < length ? unit : length;
  for (size_t i = 0; i < start; i++) line[i] = static_cast<uint8_t>(filtered[i] + (prior ? prior[i] / 2 : 0));
  if (prior == nullptr) {
    for (size_t i = unit; i < length; i++) line[i] = static_cast<uint8_t>(filtered[i] + line[i - unit] / 2);
    return;
  }
  for (size_t i = unit; i < length; i++) {
    line[i] = static_cast<uint8_t>(filtered[i] + ((line[i - unit] + prior[i]) >> 1));
  }
}

void unfilterPaethFrom(size_t from, const uint8_t* filtered, const uint8_t* prior, uint8_t* line, size_t length,
                       size_t unit) {
  for (size_t i = from; i < length; i++) {
    line[i] = static_cast<uint8_t>(filtered[i] + paeth(line[i - unit], prior[i], prior[i - unit]));
  }
}

// Paeth a pixel at a time for a unit known when compiling: the bytes of a pixel are independent
// chains whose left and upper-left bytes stay in registers.
template <size_t kUnit>
void unfilterPaethPixels(const uint8_t* filtered, const uint8_t* prior, uint8_t* line, size_t length) {
  uint8_t left[kUnit];
  uint8_t upperLeft[kUnit];
  for (size_t k = 0; k < kUnit; k++) {
    left[k] = line[k];
    upperLeft[k] = prior[k];
  }
  size_t i = kUnit;
  for (; i + kUnit <= length; i += kUnit) {
    for (size_t k = 0; k < kUnit; k++) {
      const uint8_t up = prior[i + k];
      left[k] = static_cast<uint8_t>(filtered[i + k] + paeth(left[k], up, upperLeft[k]));
      upperLeft[k] = up;
      line[i + k] = left[k];
    }
  }
  unfilterPaethFrom(i, filtered, prior, line, length, kUnit);
}

void unfilterPaeth(const uint8_t* filtered, const uint8_t* prior, uint8_t* line, size_t length, size_t unit) {
  const size_t start = unit < length ? unit : length;
  for (size_t i = 0; i < start; i++) line[i] = static_cast<uint8_t>(filtered[i] + prior[i]);
  if (length <= unit) return;
  switch (unit) {
    case 3: unfilterPaethPixels<3>(filtered, prior, line, length); break;
    case 4: unfilterPaethPixels<4>(filtered, prior, line, length); break;
    default: unfilterPaethFrom(unit, filtered, prior, line, length, unit); break;
  }
}

}  // namespace

const uint8_t* unfilterRow(uint8_t filter, const uint8_t* filtered, const uint8_t* prior,
                           uint8_t* line, size_t length, size_t unit) {
  switch (filter) {
    case kFilterNone: return filtered;
    case kFilterSub: unfilterSub(filtered, line, length, unit); break;
    case kFilterUp:
      if (prior != nullptr) {
        unfilterUp(filtered, prior, line, length);
      } else {
        std::memcpy(line, filtered, length);
      }
      break;
    case kFilterAverage: unfilterAverage(filtered, prior, line, length, unit); break;
    case kFilterPaeth:
      if (prior != nullptr) {
        unfilterPaeth(filtered, prior, line, length, unit);
      } else {
        unfilterSub(filtered, line, length, unit);
      }
      break;
    default: return nullptr;
  }
  return line;
}

}  // namespace zorvi
