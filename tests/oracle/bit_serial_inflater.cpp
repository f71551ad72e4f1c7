#include "oracle/bit_serial_inflater.h"

#include "core/pictures/deflate_format.h"

namespace zorvi {
namespace {

using namespace deflate;

// The state of one call: the bit reader over the source and the output written so far.
struct Inflation {
  ByteSource& source;
  uint32_t bitBuffer;  // the current byte's unused bits, next bit lowest
  int bitCount;
  uint8_t* output;
  size_t capacity;
  size_t length;
};

bool readBit(Inflation& s, uint32_t& bit) {
  if (s.bitCount == 0) {
    uint8_t byte;
    if (!s.source.nextByte(byte)) return false;
    s.bitBuffer = byte;
    s.bitCount = 8;
  }
  bit = s.bitBuffer & 1;
  s.bitBuffer >>= 1;
  s.bitCount--;
  return true;
}

// Reads a field of `count` bits; DEFLATE packs fields least significant bit first.
bool readBits(Inflation& s, int count, uint32_t& value) {
  value = 0;
  for (int i = 0; i < count; i++) {
    uint32_t bit;
    if (!readBit(s, bit)) return false;
    value |= bit << i;
  }
  return true;
}

void dropBitsOfByte(Inflation& s) { s.bitCount = 0; }

// Decodes one symbol a bit at a time, the code's first bit most significant. `code` minus
// `first` is the rank of the code among those of the current length.
InflateResult decodeSymbol(Inflation& s, const HuffmanCode& huffman, int& symbol) {
  int code = 0;
  int first = 0;  // first code of the current length
  int index = 0;  // position in `symbol` of that first code
  for (int length = 1; length <= kMaxCodeBits; length++) {
    uint32_t bit;
    if (!readBit(s, bit)) return InflateResult::kInputEnded;
    code |= static_cast<int>(bit);
    int count = huffman.count[length];
    if (code < first + count) {
      symbol = huffman.symbol[index + (code - first)];
      return InflateResult::kOk;
    }
    index += count;
    first = (first + count) << 1;
    code <<= 1;
  }
  return InflateResult::kNoMatchingCode;
}

InflateResult readZlibHeader(Inflation& s) {
  uint32_t cmf, flg;
  if (!readBits(s, 8, cmf) || !readBits(s, 8, flg)) return InflateResult::kInputEnded;
  // FCHECK is deliberately not tested and the level field is ignored: encoders in the wild get
  // them wrong and neither changes how the data decodes.
  bool deflate = (cmf & 0x0F) == 8;
  bool legalWindow = (cmf >> 4) <= 7;
  bool presetDictionary = (flg & 0x20) != 0;
  if (!deflate || !legalWindow || presetDictionary) return InflateResult::kBadHeader;
  return InflateResult::kOk;
}

InflateResult copyStoredBlock(Inflation& s) {
  dropBitsOfByte(s);
  uint32_t length, complement;
  if (!readBits(s, 16, length) || !readBits(s, 16, complement)) return InflateResult::kInputEnded;
  if ((length ^ 0xFFFF) != complement) return InflateResult::kBadStoredLength;
  for (uint32_t i = 0; i < length; i++) {
    uint32_t byte;
    if (!readBits(s, 8, byte)) return InflateResult::kInputEnded;
    if (s.length == s.capacity) return InflateResult::kNoRoom;
    s.output[s.length++] = static_cast<uint8_t>(byte);
  }
  return InflateResult::kOk;
}

// Reads the extra bits of a length or distance symbol and adds them to its base.
InflateResult readExtra(Inflation& s, int base, int extraBits, size_t& value) {
  uint32_t extra;
  if (!readBits(s, extraBits, extra)) return InflateResult::kInputEnded;
  value = static_cast<size_t>(base) + extra;
  return InflateResult::kOk;
}

// Copies a match byte by byte from the output, so that a distance shorter than the length
// repeats the pattern.
InflateResult copyMatch(Inflation& s, size_t length, size_t distance) {
  if (distance > s.length) return InflateResult::kDistanceTooFar;
  if (length > s.capacity - s.length) return InflateResult::kNoRoom;
  for (size_t i = 0; i < length; i++, s.length++) s.output[s.length] = s.output[s.length - distance];
  return InflateResult::kOk;
}

InflateResult decodeHuffmanBlock(Inflation& s, const HuffmanCode& literals,
                                 const HuffmanCode& distances) {
  for (;;) {
    int symbol;
    InflateResult result = decodeSymbol(s, literals, symbol);
    if (result != InflateResult::kOk) return result;
    if (symbol < kEndOfBlock) {
      if (s.length == s.capacity) return InflateResult::kNoRoom;
      s.output[s.length++] = static_cast<uint8_t>(symbol);
      continue;
    }
    if (symbol == kEndOfBlock) return InflateResult::kOk;
    symbol -= kFirstLengthSymbol;
    if (symbol >= kLengthSymbols) return InflateResult::kBadSymbol;
    size_t length;
    result = readExtra(s, kLengthBase[symbol], kLengthExtraBits[symbol], length);
    if (result != InflateResult::kOk) return result;

    result = decodeSymbol(s, distances, symbol);
    if (result != InflateResult::kOk) return result;
    if (symbol >= kDistanceSymbols) return InflateResult::kBadSymbol;
    size_t distance;
    result = readExtra(s, kDistanceBase[symbol], kDistanceExtraBits[symbol], distance);
    if (result != InflateResult::kOk) return result;

    result = copyMatch(s, length, distance);
    if (result != InflateResult::kOk) return result;
  }
}

InflateResult decodeFixedBlock(Inflation& s) {
  uint8_t lengths[kMaxLiteralLengthCodes + kMaxDistanceCodes];
  fixedCodeLengths(lengths);

  HuffmanCode literals, distances;
  buildCode(literals, lengths, kMaxLiteralLengthCodes);
  buildCode(distances, lengths + kMaxLiteralLengthCodes, kMaxDistanceCodes);
  return decodeHuffmanBlock(s, literals, distances);
}

// Reads the HLIT + HDIST code lengths, which form one sequence: a run may cross from the
// literal/length lengths into the distance lengths.
InflateResult readCodeLengths(Inflation& s, const HuffmanCode& lengthCode, uint8_t* lengths,
                              int total) {
  int n = 0;
  while (n < total) {
    int symbol;
    InflateResult result = decodeSymbol(s, lengthCode, symbol);
    if (result != InflateResult::kOk) return result;
    if (symbol < 16) {
      lengths[n++] = static_cast<uint8_t>(symbol);
      continue;
    }
    uint8_t repeated = 0;
    if (symbol == 16) {
      if (n == 0) return InflateResult::kRepeatWithoutLength;
      repeated = lengths[n - 1];
    }
    const RepeatCode& repeat = kRepeatCodes[symbol - 16];
    size_t run;
    result = readExtra(s, repeat.base, repeat.extraBits, run);
    if (result != InflateResult::kOk) return result;
    if (run > static_cast<size_t>(total - n)) return InflateResult::kTooManyLengths;
    for (size_t i = 0; i < run; i++) lengths[n++] = repeated;
  }
  return InflateResult::kOk;
}

InflateResult decodeDynamicBlock(Inflation& s) {
  uint32_t hlit, hdist, hclen;
  if (!readBits(s, 5, hlit) || !readBits(s, 5, hdist) || !readBits(s, 4, hclen)) {
    return InflateResult::kInputEnded;
  }
  int literalCount = static_cast<int>(hlit) + 257;
  int distanceCount = static_cast<int>(hdist) + 1;
  int codeLengthCount = static_cast<int>(hclen) + 4;

  uint8_t codeLengthLengths[kCodeLengthCodes] = {};
  for (int i = 0; i < codeLengthCount; i++) {
    uint32_t length;
    if (!readBits(s, 3, length)) return InflateResult::kInputEnded;
    codeLengthLengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(length);
  }
  HuffmanCode lengthCode;
  buildCode(lengthCode, codeLengthLengths, kCodeLengthCodes);

  uint8_t lengths[kMaxLiteralLengthCodes + kMaxDistanceCodes];
  InflateResult result = readCodeLengths(s, lengthCode, lengths, literalCount + distanceCount);
  if (result != InflateResult::kOk) return result;

  HuffmanCode literals, distances;
  buildCode(literals, lengths, literalCount);
  buildCode(distances, lengths + literalCount, distanceCount);
  return decodeHuffmanBlock(s, literals, distances);
}

InflateResult decodeBlocks(Inflation& s) {
  uint32_t lastBlock;
  do {
    uint32_t type;
    if (!readBits(s, 1, lastBlock) || !readBits(s, 2, type)) return InflateResult::kInputEnded;
    InflateResult result;
    switch (type) {
      case 0: result = copyStoredBlock(s); break;
      case 1: result = decodeFixedBlock(s); break;
      case 2: result = decodeDynamicBlock(s); break;
      default: result = InflateResult::kBadBlockType; break;
    }
    if (result != InflateResult::kOk) return result;
  } while (lastBlock == 0);
  return InflateResult::kOk;
}

// The Adler-32 trailer is consumed but not compared; a stream cut off inside it still succeeds.
void skipTrailer(Inflation& s) {
  dropBitsOfByte(s);
  uint8_t byte;
  for (int i = 0; i < 4 && s.source.nextByte(byte); i++) {
  }
}

}  // namespace

InflateResult inflateBitSerially(ByteSource& source, uint8_t* output, size_t capacity, size_t& produced) {
  Inflation s{source, 0, 0, output, capacity, 0};
  InflateResult result = readZlibHeader(s);
  if (result == InflateResult::kOk) result = decodeBlocks(s);
  if (result != InflateResult::kOk) return result;
  skipTrailer(s);
  produced = s.length;
  return InflateResult::kOk;
}

}  // namespace zorvi
