#include "pictures/decode_table.h"

#include <cstring>

namespace zorvi::inflate {
namespace {

using namespace deflate;

// What an entry of `symbol` says, without its code length.
uint32_t entryOf(Alphabet alphabet, int symbol) {
  switch (alphabet) {
    case Alphabet::kCodeLength: return kLiteral | static_cast<uint32_t>(symbol) << 16;
    case Alphabet::kDistance:
      if (symbol >= kDistanceSymbols) return 0;
      return kBase | uint32_t{kDistanceBase[symbol]} << 16 | uint32_t{kDistanceExtraBits[symbol]} << 4;
    case Alphabet::kLiteralLength: break;
  }
  if (symbol < deflate::kEndOfBlock) return kLiteral | static_cast<uint32_t>(symbol) << 16;
  if (symbol == deflate::kEndOfBlock) return kBlockEnd;
  const int length = symbol - kFirstLengthSymbol;
  if (length >= kLengthSymbols) return 0;
  return kBase | uint32_t{kLengthBase[length]} << 16 | uint32_t{kLengthExtraBits[length]} << 4;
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

uint32_t reverseBits(uint32_t value, int count) {
  uint32_t reversed = 0;
  for (int i = 0; i < count; i++, value >>= 1) reversed = reversed << 1 | (value & 1);
  return reversed;
}

// One code as the canonical walk assigns it (first bit most significant).
struct Code {
  uint32_t value;
  int length;
  int symbol;
};

// Every code the bit-serial walk can reach, in its order: by length, then by value. Codes that
// an over-full list of lengths numbers past 2^length are never matched there and are left out.
int reachableCodes(const HuffmanCode& huffman, Code* codes) {
  int n = 0;
  uint32_t first = 0;
  int index = 0;
  for (int length = 1; length <= kMaxCodeBits; length++) {
    const int count = huffman.count[length];
    for (int k = 0; k < count && first + k < (1u << length); k++) {
      codes[n++] = Code{first + static_cast<uint32_t>(k), length, huffman.symbol[index + k]};
    }
    index += count;
    first = (first + static_cast<uint32_t>(count)) << 1;
  }
  return n;
}

// Writes `entry` wherever the low `length` bits of the index are `reversed`.
void fill(uint32_t* entries, uint32_t size, uint32_t reversed, int length, uint32_t entry) {
  for (uint32_t i = reversed; i < size; i += 1u << length) entries[i] = entry;
}

// The codes longer than the first level, in the walk's order, share their first bits in runs:
// one second level per run, as deep as its longest (last) code.
void fillSecondLevels(DecodeTable& table, Alphabet alphabet, const Code* codes, int begin, int end) {
  const int bits = table.primaryBits;
  uint32_t used = 1u << bits;
  const auto capacity = static_cast<uint32_t>(capacityOf(alphabet));
  for (int run = begin; run < end;) {
    const uint32_t prefix = codes[run].value >> (codes[run].length - bits);
    int last = run;
    while (last + 1 < end && codes[last + 1].value >> (codes[last + 1].length - bits) == prefix) last++;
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
             entryOf(alphabet, codes[k].symbol) | static_cast<uint32_t>(codes[k].length));
      }
      used += size;
    }
    run = last + 1;
  }
}

// A run of codes sharing their first bits counts once: its pointer fills one entry.
uint32_t reachedEntries(const Code* codes, int count, int bits) {
  uint32_t reached = 0;
  for (int k = 0; k < count; k++) {
    if (codes[k].length <= bits) {
      reached += 1u << (bits - codes[k].length);
    } else if (k == 0 || codes[k - 1].length <= bits ||
               codes[k - 1].value >> (codes[k - 1].length - bits) != codes[k].value >> (codes[k].length - bits)) {
      reached++;
    }
  }
  return reached;
}

}  // namespace

void buildDecodeTable(DecodeTable& table, Alphabet alphabet, const uint8_t* lengths, int symbols) {
  buildCode(table.huffman, lengths, symbols);
  table.primaryBits = primaryBitsOf(alphabet);
  const int bits = table.primaryBits;
  const uint32_t size = 1u << bits;

  Code codes[kMaxLiteralLengthCodes];
  const int count = reachableCodes(table.huffman, codes);
  if (reachedEntries(codes, count, bits) < size) std::memset(table.entries, 0, size * sizeof table.entries[0]);
  int k = 0;
  for (; k < count && codes[k].length <= bits; k++) {
    fill(table.entries, size, reverseBits(codes[k].value, codes[k].length), codes[k].length,
         entryOf(alphabet, codes[k].symbol) | static_cast<uint32_t>(codes[k].length));
  }
  fillSecondLevels(table, alphabet, codes, k, count);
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
