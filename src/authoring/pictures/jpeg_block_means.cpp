#include "authoring/pictures/jpeg_block_means.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "authoring/pictures/jpeg_segments.h"

namespace zorvi {

namespace {

constexpr uint8_t kBaseline = 0xC0;
constexpr uint8_t kExtended = 0xC1;
constexpr uint8_t kProgressive = 0xC2;
constexpr uint8_t kQuantisationTables = 0xDB;
constexpr uint8_t kRestartInterval = 0xDD;
constexpr int kFastBits = 9;
// A block's DC coefficient, quantised, is at most 1024 from zero in an 8-bit JPEG: beyond a
// generous margin the data is damaged, and the values must not overflow.
constexpr int32_t kLargestDc = 1 << 15;

// A canonical Huffman code: codes up to kFastBits long are found with one look-up of that many
// bits, longer ones by comparing against the largest code of each length.
struct HuffmanTable {
  bool defined = false;
  std::array<uint16_t, 1 << kFastBits> fast{};  // the code's length << 8 | its symbol; 0 for a longer code
  std::array<int32_t, 17> largestCode{};         // of each length, -1 when it has none
  std::array<int32_t, 17> symbolOffset{};        // a code of that length less this is its symbol's index
  std::array<uint8_t, 256> symbols{};
};

// False for a table that claims more codes of some length than that length holds.
bool buildHuffmanTable(const uint8_t* counts, const uint8_t* symbols, size_t symbolCount, HuffmanTable& table) {
  table = HuffmanTable{};
  std::copy(symbols, symbols + symbolCount, table.symbols.begin());
  int32_t code = 0;
  int32_t index = 0;
  for (int length = 1; length <= 16; ++length) {
    const int32_t count = counts[length - 1];
    if (code + count > (1 << length)) return false;
    table.symbolOffset[length] = code - index;
    for (int32_t k = 0; k < count && length <= kFastBits; ++k) {
      const int32_t first = (code + k) << (kFastBits - length);
      const uint16_t entry = static_cast<uint16_t>(length << 8 | symbols[index + k]);
      std::fill_n(table.fast.begin() + first, 1 << (kFastBits - length), entry);
    }
    table.largestCode[length] = count > 0 ? code + count - 1 : -1;
    code = (code + count) << 1;
    index += count;
  }
  table.defined = true;
  return true;
}

// The bits of a scan's entropy-coded data, most significant first, stuffed zero bytes taken out.
// At a marker or the end it gives zero bits and counts them, so that a scan which needs more bits
// than it holds is caught.
class EntropyBits {
 public:
  EntropyBits(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

  // A Huffman symbol, or -1 for a code the table does not hold.
  int decode(const HuffmanTable& table) {
    fill();
    const uint16_t entry = table.fast[bits_ >> (64 - kFastBits)];
    if (entry != 0) {
      consume(entry >> 8);
      return entry & 0xFF;
    }
    const int32_t code16 = static_cast<int32_t>(bits_ >> 48);
    for (int length = kFastBits + 1; length <= 16; ++length) {
      const int32_t code = code16 >> (16 - length);
      if (code <= table.largestCode[length]) {
        consume(length);
        return table.symbols[(code - table.symbolOffset[length]) & 0xFF];
      }
    }
    return -1;
  }

  // The symbol's length and `extra` bits after it passed over together, as an AC coefficient's
  // value is when only the block's mean matters. Returns the symbol, or -1.
  int skipCoefficient(const HuffmanTable& table) {
    fill();
    const uint16_t entry = table.fast[bits_ >> (64 - kFastBits)];
    if (entry == 0) {
      const int symbol = decode(table);
      if (symbol > 0) consume(symbol & 15);
      return symbol;
    }
    const int symbol = entry & 0xFF;
    consume((entry >> 8) + (symbol & 15));
    return symbol;
  }

  // A signed value of `size` bits (at most 16), as JPEG codes DC differences.
  int32_t receiveExtend(int size) {
    if (size == 0) return 0;
    fill();
    const int32_t value = static_cast<int32_t>(bits_ >> (64 - size));
    consume(size);
    return value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
  }

  int32_t bit() {
    fill();
    const int32_t value = static_cast<int32_t>(bits_ >> 63);
    consume(1);
    return value;
  }

  bool overran() const { return zerosGiven_ > count_; }

  // Passes the restart marker that must come next, and starts afresh after it.
  bool restart() {
    if (overran()) return false;
    bits_ = 0;
    count_ = 0;
    zerosGiven_ = 0;
    while (end_ - at_ >= 2 && at_[0] == 0xFF && at_[1] == 0xFF) ++at_;
    if (end_ - at_ < 2 || at_[0] != 0xFF || at_[1] < 0xD0 || at_[1] > 0xD7) return false;
    at_ += 2;
    return true;
  }

 private:
  // At least 32 bits in hand: enough for a code of 16 and its 15 extra bits.
  void fill() {
    if (count_ >= 32) return;
    while (count_ <= 56) {
      bits_ |= static_cast<uint64_t>(nextByte()) << (56 - count_);
      count_ += 8;
    }
  }

  uint8_t nextByte() {
    if (at_ != end_ && *at_ != 0xFF) return *at_++;
    if (end_ - at_ >= 2 && at_[1] == 0) {
      at_ += 2;
      return 0xFF;
    }
    zerosGiven_ += 8;
    return 0;
  }

  void consume(int count) {
    bits_ <<= count;
    count_ -= count;
  }

  const uint8_t* at_;
  const uint8_t* end_;
  uint64_t bits_ = 0;
  int count_ = 0;
  int zerosGiven_ = 0;
};

struct Component {
  uint8_t id = 0;
  int horizontal = 1;  // sampling factors
  int vertical = 1;
  int quantisationTable = 0;
  int32_t dcStep = 0;  // its quantisation table's first entry, taken at its first scan
  int blocksWide = 0;  // its grid of blocks, whole MCUs
  int blocksHigh = 0;
  int usedWide = 0;  // the blocks that cover the picture, which a scan of it alone codes
  int usedHigh = 0;
  std::vector<int32_t> dc;
  bool dcSeen = false;
  // In the current scan:
  int dcTable = 0;
  int acTable = 0;
  int32_t predictor = 0;
};

enum class ScanKind { kBaseline, kFirstDc, kRefiningDc };

struct Decoder {
  uint32_t expectedWidth = 0;
  uint32_t expectedHeight = 0;
  bool ok = true;
  bool frameSeen = false;
  bool progressive = false;
  bool adobeRgb = false;
  int width = 0;
  int height = 0;
  int mostHorizontal = 1;
  int mostVertical = 1;
  int mcusWide = 0;
  int mcusHigh = 0;
  int restartInterval = 0;
  std::array<HuffmanTable, 4> dcTables;
  std::array<HuffmanTable, 4> acTables;
  std::array<int32_t, 4> dcSteps{};  // 0 until the table is given
  std::vector<Component> components;
};

int ceilDiv(int a, int b) {
  return (a + b - 1) / b;
}

uint16_t bigEndian16(const uint8_t* at) {
  return static_cast<uint16_t>(at[0] << 8 | at[1]);
}

bool readFrame(const JpegSegment& segment, Decoder& decoder) {
  if (decoder.frameSeen || segment.size < 6) return false;
  decoder.frameSeen = true;
  decoder.progressive = segment.marker == kProgressive;
  const uint8_t* body = segment.body;
  decoder.height = bigEndian16(body + 1);
  decoder.width = bigEndian16(body + 3);
  const size_t count = body[5];
  if (body[0] != 8 || static_cast<uint32_t>(decoder.width) != decoder.expectedWidth ||
      static_cast<uint32_t>(decoder.height) != decoder.expectedHeight || decoder.width == 0 || decoder.height == 0 ||
      (count != 1 && count != 3)) {
    return false;
  }
  if (segment.size < 6 + 3 * count) return false;
  for (size_t k = 0; k < count; ++k) {
    Component component;
    component.id = body[6 + 3 * k];
    component.horizontal = body[7 + 3 * k] >> 4;
    component.vertical = body[7 + 3 * k] & 15;
    component.quantisationTable = body[8 + 3 * k];
    const bool sampled = component.horizontal >= 1 && component.horizontal <= 4 && component.vertical >= 1 &&
                         component.vertical <= 4;
    if (!sampled || component.quantisationTable > 3) return false;
    for (const Component& other : decoder.components) {
      if (other.id == component.id) return false;
    }
    decoder.mostHorizontal = std::max(decoder.mostHorizontal, component.horizontal);
    decoder.mostVertical = std::max(decoder.mostVertical, component.vertical);
    decoder.components.push_back(component);
  }
  decoder.mcusWide = ceilDiv(decoder.width, 8 * decoder.mostHorizontal);
  decoder.mcusHigh = ceilDiv(decoder.height, 8 * decoder.mostVertical);
  for (Component& component : decoder.components) {
    component.blocksWide = decoder.mcusWide * component.horizontal;
    component.blocksHigh = decoder.mcusHigh * component.vertical;
    component.usedWide = ceilDiv(ceilDiv(decoder.width * component.horizontal, decoder.mostHorizontal), 8);
    component.usedHigh = ceilDiv(ceilDiv(decoder.height * component.vertical, decoder.mostVertical), 8);
    component.dc.assign(static_cast<size_t>(component.blocksWide) * component.blocksHigh, 0);
  }
  return true;
}

bool readHuffmanTables(const JpegSegment& segment, Decoder& decoder) {
  bool built = true;
  const bool whole = walkJpegHuffmanTables(segment.body, segment.size, [&](const JpegHuffmanTable& table) {
    HuffmanTable& target = table.tableClass == 0 ? decoder.dcTables[table.number] : decoder.acTables[table.number];
    built = built && buildHuffmanTable(table.counts, table.symbols, table.symbolCount, target);
  });
  return whole && built;
}

bool readQuantisationTables(const JpegSegment& segment, Decoder& decoder) {
  size_t at = 0;
  while (at < segment.size) {
    const int precision = segment.body[at] >> 4, number = segment.body[at] & 15;
    const size_t length = 1 + 64 * (precision == 0 ? 1 : 2);
    if (precision > 1 || number > 3 || segment.size - at < length) return false;
    const uint8_t* first = segment.body + at + 1;
    decoder.dcSteps[number] = precision == 0 ? first[0] : bigEndian16(first);
    at += length;
  }
  return true;
}

bool decodeBlock(ScanKind kind, EntropyBits& bits, Component& component, int blockX, int blockY, int lowBit,
                 const Decoder& decoder) {
  int32_t& dc = component.dc[static_cast<size_t>(blockY) * component.blocksWide + blockX];
  if (kind == ScanKind::kRefiningDc) {
    dc |= bits.bit() << lowBit;
    return true;
  }
  const int size = bits.decode(decoder.dcTables[component.dcTable]);
  if (size < 0 || size > 11) return false;
  component.predictor += bits.receiveExtend(size);
  if (component.predictor > kLargestDc || component.predictor < -kLargestDc) return false;
  dc = component.predictor * (1 << lowBit);
  if (kind == ScanKind::kFirstDc) return true;
  const HuffmanTable& ac = decoder.acTables[component.acTable];
  for (int k = 1; k < 64;) {
    const int symbol = bits.skipCoefficient(ac);
    if (symbol < 0) return false;
    if ((symbol & 15) != 0) {
      k += (symbol >> 4) + 1;
    } else if (symbol == 0xF0) {
      k += 16;  // sixteen zeros
    } else {
      break;  // the end of the block
    }
  }
  return true;
}

// The MCUs of one scan: every block of each of its components, in the order they are coded.
bool decodeMcus(ScanKind kind, EntropyBits& bits, const std::vector<Component*>& scanned, int lowBit,
                const Decoder& decoder) {
  const bool alone = scanned.size() == 1;
  const int wide = alone ? scanned[0]->usedWide : decoder.mcusWide;
  const int high = alone ? scanned[0]->usedHigh : decoder.mcusHigh;
  int64_t mcu = 0;
  for (int y = 0; y < high; ++y) {
    for (int x = 0; x < wide; ++x, ++mcu) {
      if (decoder.restartInterval > 0 && mcu > 0 && mcu % decoder.restartInterval == 0) {
        if (!bits.restart()) return false;
        for (Component* component : scanned) component->predictor = 0;
      }
      for (Component* component : scanned) {
        const int across = alone ? 1 : component->horizontal, down = alone ? 1 : component->vertical;
        for (int v = 0; v < down; ++v) {
          for (int h = 0; h < across; ++h) {
            if (!decodeBlock(kind, bits, *component, x * across + h, y * down + v, lowBit, decoder)) return false;
          }
        }
      }
    }
    if (bits.overran()) return false;
  }
  return true;
}

// One scan header and its data. A progressive file's AC scans only refine detail within blocks,
// and are passed over whole.
bool readScan(const JpegSegment& segment, Decoder& decoder) {
  if (!decoder.frameSeen || segment.size < 1) return false;
  const size_t count = segment.body[0];
  if (count < 1 || count > 4 || segment.size < 4 + 2 * count) return false;
  const uint8_t* tail = segment.body + 1 + 2 * count;
  const int spectralStart = tail[0], spectralEnd = tail[1], highBit = tail[2] >> 4, lowBit = tail[2] & 15;
  if (decoder.progressive && spectralStart > 0) return true;
  ScanKind kind = ScanKind::kBaseline;
  if (decoder.progressive) {
    if (spectralEnd != 0 || lowBit > 13) return false;
    kind = highBit == 0 ? ScanKind::kFirstDc : ScanKind::kRefiningDc;
  } else if (spectralStart != 0 || spectralEnd != 63 || highBit != 0 || lowBit != 0) {
    return false;
  }
  std::vector<Component*> scanned;
  for (size_t k = 0; k < count; ++k) {
    const uint8_t id = segment.body[1 + 2 * k], tables = segment.body[2 + 2 * k];
    auto found = std::find_if(decoder.components.begin(), decoder.components.end(),
                              [id](const Component& c) { return c.id == id; });
    if (found == decoder.components.end()) return false;
    Component& component = *found;
    component.dcTable = tables >> 4;
    component.acTable = tables & 15;
    if (component.dcTable > 3 || component.acTable > 3) return false;
    if (kind != ScanKind::kRefiningDc && !decoder.dcTables[component.dcTable].defined) return false;
    if (kind == ScanKind::kBaseline && !decoder.acTables[component.acTable].defined) return false;
    if (!component.dcSeen) component.dcStep = decoder.dcSteps[component.quantisationTable];
    if (component.dcStep == 0) return false;
    component.dcSeen = true;
    component.predictor = 0;
    scanned.push_back(&component);
  }
  EntropyBits bits(segment.entropyCoded, segment.entropyCodedSize);
  return decodeMcus(kind, bits, scanned, lowBit, decoder);
}

void readSegment(const JpegSegment& segment, Decoder& decoder) {
  if (!decoder.ok) return;
  switch (segment.marker) {
    case kBaseline:
    case kExtended:
    case kProgressive:
      decoder.ok = readFrame(segment, decoder);
      break;
    case kJpegHuffmanTables:
      decoder.ok = readHuffmanTables(segment, decoder);
      break;
    case kQuantisationTables:
      decoder.ok = readQuantisationTables(segment, decoder);
      break;
    case kRestartInterval:
      decoder.ok = segment.size >= 2;
      if (decoder.ok) decoder.restartInterval = bigEndian16(segment.body);
      break;
    case kJpegStartOfScan:
      decoder.ok = readScan(segment, decoder);
      break;
    case kJpegAdobeSegment:
      // Transform 0 says three components are R, G and B rather than YCbCr.
      if (segment.size >= 12 && segment.body[11] == 0) decoder.adobeRgb = true;
      break;
    default:
      decoder.ok = !isJpegFrameMarker(segment.marker);  // lossless, hierarchical or arithmetic
  }
}

// Where the centre of each 8-pixel block along one side falls among a component's blocks there,
// as the two nearest and the weight of the second: a component sampled at half the resolution
// gives a block three quarters of its own and a quarter of its neighbour's, which is exact where
// its colour changes evenly.
struct Between {
  int first;
  int second;
  float weight;
};

std::vector<Between> blockCentres(int blocks, int sampling, int most, int used) {
  std::vector<Between> centres(static_cast<size_t>(blocks));
  for (int k = 0; k < blocks; ++k) {
    const float at = (static_cast<float>(k) + 0.5f) * static_cast<float>(sampling) / static_cast<float>(most) - 0.5f;
    const float below = std::floor(at);
    const int first = std::clamp(static_cast<int>(below), 0, used - 1);
    const int second = std::clamp(static_cast<int>(below) + 1, 0, used - 1);
    centres[static_cast<size_t>(k)] = Between{first, second, at - below};
  }
  return centres;
}

// Every block's mean of one component, still centred on zero.
std::vector<float> componentMeans(const Component& component, int wide, int high, const Decoder& decoder) {
  const std::vector<Between> columns = blockCentres(wide, component.horizontal, decoder.mostHorizontal, component.usedWide);
  const std::vector<Between> rows = blockCentres(high, component.vertical, decoder.mostVertical, component.usedHigh);
  const float step = static_cast<float>(component.dcStep) / 8.0f;
  const auto dc = [&](int x, int y) {
    return static_cast<float>(component.dc[static_cast<size_t>(y) * component.blocksWide + x]) * step;
  };
  std::vector<float> means(static_cast<size_t>(wide) * high);
  float* mean = means.data();
  for (const Between& row : rows) {
    for (const Between& column : columns) {
      const float upper = dc(column.first, row.first) * (1 - column.weight) + dc(column.second, row.first) * column.weight;
      const float lower = dc(column.first, row.second) * (1 - column.weight) + dc(column.second, row.second) * column.weight;
      *mean++ = upper * (1 - row.weight) + lower * row.weight;
    }
  }
  return means;
}

uint8_t sample(float centred) {
  return static_cast<uint8_t>(std::clamp(std::lround(centred + 128.0f), 0L, 255L));
}

void writeMeans(const Decoder& decoder, RgbPicture& means) {
  means.width = ceilDiv(decoder.width, 8);
  means.height = ceilDiv(decoder.height, 8);
  const size_t count = static_cast<size_t>(means.width) * means.height;
  means.samples.resize(3 * count);
  uint8_t* rgb = means.samples.data();
  const std::vector<float> luma = componentMeans(decoder.components[0], means.width, means.height, decoder);
  if (decoder.components.size() == 1) {
    for (size_t k = 0; k < count; ++k, rgb += 3) rgb[0] = rgb[1] = rgb[2] = sample(luma[k]);
    return;
  }
  const std::vector<float> blue = componentMeans(decoder.components[1], means.width, means.height, decoder);
  const std::vector<float> red = componentMeans(decoder.components[2], means.width, means.height, decoder);
  for (size_t k = 0; k < count; ++k, rgb += 3) {
    rgb[0] = sample(luma[k] + 1.402f * red[k]);
    rgb[1] = sample(luma[k] - 0.344136f * blue[k] - 0.714136f * red[k]);
    rgb[2] = sample(luma[k] + 1.772f * blue[k]);
  }
}

bool isRgb(const Decoder& decoder) {
  const auto& c = decoder.components;
  return decoder.adobeRgb || (c.size() == 3 && c[0].id == 'R' && c[1].id == 'G' && c[2].id == 'B');
}

}  // namespace

bool decodeJpegBlockMeans(const uint8_t* bytes, size_t size, uint32_t width, uint32_t height, RgbPicture& means) {
  Decoder decoder;
  decoder.expectedWidth = width;
  decoder.expectedHeight = height;
  const JpegEnding ending =
      walkJpegSegments(bytes, size, [&decoder](const JpegSegment& segment) { readSegment(segment, decoder); });
  if (!decoder.ok || ending != JpegEnding::kWhole || !decoder.frameSeen || isRgb(decoder)) return false;
  for (const Component& component : decoder.components) {
    if (!component.dcSeen) return false;
  }
  writeMeans(decoder, means);
  return true;
}

}  // namespace zorvi
