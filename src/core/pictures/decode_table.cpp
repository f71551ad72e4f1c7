#include "core/pictures/decode_table.h"

#include <cstring>

namespace zorvi::inflate {
namespace {

using namespace deflate;

uint32_t baseEntry(uint32_t base, uint32_t extraBits, uint32_t codeLength) {
  return kBase | base << 16 | codeLength << 8 | (codeLength + extraBits);
}

// The entry of `symbol`, whose code is `codeLength` bits long.
uint32_t entryOf(Alphabet alphabet, int symbol, int codeLength) {
  const auto length = static_cast<uint32_t>(codeLength);
  switch (alphabet) {
    case Alphabet::kCodeLength: return kLiteral | static_cast<uint32_t>(symbol) << 16 | length;
    case Alphabet::kDistance:
      if (symbol >= kDistanceSymbols) return 0;
      return baseEntry(kDistanceBase[symbol], kDistanceExtraBits[symbol], length);
    case Alphabet::kLiteralLength: break;
  }
  if (symbol < deflate::kEndOfBlock) return kLiteral | static_cast<uint32_t>(symbol) << 16 | length;
  if (symbol == deflate::kEndOfBlock) return kBlockEnd | length;
  const int lengthSymbol = symbol - kFirstLengthSymbol;
  if (lengthSymbol >= kLengthSymbols) return 0;
  return baseEntry(kLengthBase[lengthSymbol], kLengthExtraBits[lengthSymbol], length);
}

int capacityOf(Alphabet alphabet) {
  switch (alphabet) {
    case Alphabet::kLiteralLength: return kLiteralEntries;
    case Alphabet::kDistance: return kDistanceEntries;
    case Alphabet::kCodeLength: return kCodeLengthEntries;
  }
  return 0;
}

int primaryBitsOf(Alphabet alphabet) {
  switch (alphabet) {
    case Alphabet::kLiteralLength: return kLiteralPrimaryBits;
    case Alphabet::kDistance: return kDistancePrimaryBits;
    case Alphabet::kCodeLength: return kCodeLengthPrimaryBits;
  }
  return 0;
}

// Bytes with their bits in reverse order: table codes are looked up first bit lowest.
struct ReversedBytes {
  uint8_t of[256];
  constexpr ReversedBytes() : of() {
    for (int i = 0; i < 256; i++) {
      for (int bit = 0; bit < 8; bit++) of[i] = static_cast<uint8_t>(of[i] | ((i >> bit & 1) << (7 - bit)));
    }
  }
};
constexpr ReversedBytes kReversed;

// The low `count` bits of `value` (count <= 15) in reverse order.
uint32_t reverseBits(uint32_t value, int count) {
  const uint32_t reversed16 = uint32_t{kReversed.of[value & 255]} << 8 | kReversed.of[value >> 8 & 255];
  return reversed16 >> (16 - count);
}

// One code as the canonical walk assigns it (first bit most significant).
struct Code {
  uint32_t value;
  int length;
  int symbol;
};

// Writes `entry` wherever the low `length` bits of the index are `reversed`.
void fill(uint32_t* entries, uint32_t size, uint32_t reversed, int length, uint32_t entry) {
  for (uint32_t i = reversed; i < size; i += 1u << length) entries[i] = entry;
}

// The codes longer than the first level, in the walk's order, share their first bits in runs:
// one second level per run, as deep as its longest (last) code.
void fillSecondLevels(DecodeTable& table, Alphabet alphabet, const Code* codes, int count) {
  const int bits = table.primaryBits;
  uint32_t used = 1u << bits;
  const auto capacity = static_cast<uint32_t>(capacityOf(alphabet));
  for (int run = 0; run < count;) {
    const uint32_t prefix = codes[run].value >> (codes[run].length - bits);
    int last = run;
    while (last + 1 < count && codes[last + 1].value >> (codes[last + 1].length - bits) == prefix) last++;
    const int depth = codes[last].length - bits;
    const uint32_t size = 1u << depth;
    uint32_t& pointer = table.entries[reverseBits(prefix, bits)];
    if (used + size > capacity) {
      pointer = 0;
    } else {
      pointer = kSecondLevel | used << 16 | static_cast<uint32_t>(depth) << 8;
      uint32_t* level = table.entries + used;
      std::memset(level, 0, size * sizeof level[0]);
      for (int k = run; k <= last; k++) {
        const int rest = codes[k].length - bits;
        const uint32_t low = codes[k].value & ((1u << rest) - 1);
        fill(level, size, reverseBits(low, rest), rest,
             entryOf(alphabet, codes[k].symbol, codes[k].length));
      }
      used += size;
    }
    run = last + 1;
  }
}

}  // namespace

// Walking down, entries[i >> length] (at or below i) is read before it is turned into a pair.
void pairLiterals(DecodeTable& table) {
  uint32_t* const entries = table.entries;
  const int bits = table.primaryBits;
  for (uint32_t i = 1u << bits; i-- > 0;) {
    const uint32_t first = entries[i];
    if ((first & kLiteral) == 0) continue;
    const uint32_t length = codeLengthOf(first);
    const uint32_t second = entries[i >> length];
    if ((second & kLiteral) == 0 || length + codeLengthOf(second) > static_cast<uint32_t>(bits)) continue;
    entries[i] = kLiteral | kLiteralPair | (valueOf(first) | valueOf(second) << 8) << 16 |
                 (length + codeLengthOf(second));
  }
}

namespace {

// How many codes of each length: four counts side by side, so that runs of equal lengths do not
// wait on one counter.
void countLengths(const uint8_t* lengths, int symbols, uint16_t (&count)[kMaxCodeBits + 1]) {
  uint16_t counts[4][kMaxCodeBits + 1] = {};
  int s = 0;
  for (; s + 4 <= symbols; s += 4) {
    for (int k = 0; k < 4; k++) counts[k][lengths[s + k]]++;
  }
  for (; s < symbols; s++) counts[0][lengths[s]]++;
  for (int length = 0; length <= kMaxCodeBits; length++) {
    count[length] = static_cast<uint16_t>(counts[0][length] + counts[1][length] + counts[2][length] + counts[3][length]);
  }
}

}  // namespace

// The walk's first code and first symbol of each length give every symbol its code; codes that an
// over-full list of lengths numbers past 2^length are never matched by the walk and fill nothing.
// The first level is written a length at a time, in the walk's order: at length L it is 2^L
// entries, each code of that length is written once, and the whole is then doubled for the next
// length, where every entry repeats with the same low L bits. Canonical codes never overlap, so
// nothing written is overwritten, and what no code reaches stays zero from the first two entries.
void buildDecodeTable(DecodeTable& table, Alphabet alphabet, const uint8_t* lengths, int symbols) {
  HuffmanCode& huffman = table.huffman;
  countLengths(lengths, symbols, huffman.count);
  table.primaryBits = primaryBitsOf(alphabet);
  const int bits = table.primaryBits;

  uint32_t first[kMaxCodeBits + 1];
  int index[kMaxCodeBits + 1];
  int nextIndex[kMaxCodeBits + 1];
  uint32_t code = 0;
  int position = 0;
  for (int length = 1; length <= kMaxCodeBits; length++) {
    const uint32_t count = huffman.count[length];
    first[length] = code;
    index[length] = nextIndex[length] = position;
    code = (code + count) << 1;
    position += static_cast<int>(count);
  }
  for (int s = 0; s < symbols; s++) {
    const int length = lengths[s];
    if (length != 0) huffman.symbol[nextIndex[length]++] = static_cast<uint16_t>(s);
  }

  uint32_t* const entries = table.entries;
  entries[0] = entries[1] = 0;
  for (int length = 1; length <= bits; length++) {
    for (uint32_t k = 0; k < huffman.count[length] && first[length] + k < (1u << length); k++) {
      entries[reverseBits(first[length] + k, length)] =
          entryOf(alphabet, huffman.symbol[index[length] + static_cast<int>(k)], length);
    }
    if (length < bits) std::memcpy(entries + (1u << length), entries, (1u << length) * sizeof entries[0]);
  }

  Code longCodes[kMaxLiteralLengthCodes];
  int longCount = 0;
  for (int length = bits + 1; length <= kMaxCodeBits; length++) {
    for (uint32_t k = 0; k < huffman.count[length] && first[length] + k < (1u << length); k++) {
      longCodes[longCount++] = Code{first[length] + k, length, huffman.symbol[index[length] + static_cast<int>(k)]};
    }
  }
  fillSecondLevels(table, alphabet, longCodes, longCount);
}

namespace {

struct FixedTables {
  uint32_t literalEntries[kLiteralEntries];
  uint32_t distanceEntries[kDistanceEntries];
  DecodeTable literals;
  DecodeTable distances;

  FixedTables() {
    uint8_t lengths[kMaxLiteralLengthCodes + kMaxDistanceCodes];
    fixedCodeLengths(lengths);
    literals.entries = literalEntries;
    distances.entries = distanceEntries;
    buildDecodeTable(literals, Alphabet::kLiteralLength, lengths, kMaxLiteralLengthCodes);
    buildDecodeTable(distances, Alphabet::kDistance, lengths + kMaxLiteralLengthCodes, kMaxDistanceCodes);
  }
};

const FixedTables& fixedTables() {
  static const FixedTables tables;
  return tables;
}

}  // namespace

const DecodeTable& fixedLiteralTable() { return fixedTables().literals; }
const DecodeTable& fixedDistanceTable() { return fixedTables().distances; }

}  // namespace zorvi::inflate
