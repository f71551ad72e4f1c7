// The inflater's lookup tables: a canonical Huffman code decoded by looking at several input bits
// at once. The first level is indexed by the next `primaryBits` bits (first bit lowest); a code
// longer than that is found in a small second-level table under its first `primaryBits` bits.
// Whatever the tables cannot tell at once (no code matches, a symbol out of range, a second level
// that did not fit) is an entry without flags, and the caller then walks the code bit by bit from
// `huffman`, exactly as the bit-serial inflater does.
#pragma once

#include <cstdint>

#include "core/pictures/deflate_format.h"

namespace zorvi::inflate {

// An entry: bits 0-5 the bits it consumes — the length of its code (of the whole code in a second
// level), with the extra bits that follow for a length or a distance — so that one shift by them
// consumes it; bit 6 kLiteralPair; bits 8-11 the length of a length or distance code, or the bits
// of a second level it points to; bits 12-15 what it is; bits 16-31 its value.
constexpr uint32_t kLiteralPair = 0x40;  // with kLiteral: two literal codes, the first byte lowest
constexpr uint32_t kLiteral = 0x1000;   // value: the literal byte, or a code-length code symbol
constexpr uint32_t kBase = 0x2000;      // value: the base of a length or a distance
constexpr uint32_t kBlockEnd = 0x4000;
constexpr uint32_t kSecondLevel = 0x8000;  // value: where the second level starts in `entries`

inline uint32_t codeLengthOf(uint32_t entry) { return entry & 15; }  // of a literal or the block's end
inline uint32_t consumedBitsOf(uint32_t entry) { return entry & 63; }
inline uint32_t baseCodeLengthOf(uint32_t entry) { return entry >> 8 & 15; }
inline uint32_t secondLevelBitsOf(uint32_t entry) { return entry >> 8 & 15; }
inline uint32_t valueOf(uint32_t entry) { return entry >> 16; }

// The bits looked up at once in the first level of each code.
constexpr int kLiteralPrimaryBits = 10;
constexpr int kDistancePrimaryBits = 8;
constexpr int kCodeLengthPrimaryBits = 7;  // the longest code-length code: no second level

// Room for both levels. A complete code needs far less; a second level that would not fit is
// left to the bit-by-bit walk.
constexpr int kLiteralEntries = (1 << kLiteralPrimaryBits) + 1024;
constexpr int kDistanceEntries = (1 << kDistancePrimaryBits) + 512;
constexpr int kCodeLengthEntries = 1 << kCodeLengthPrimaryBits;

enum class Alphabet { kLiteralLength, kDistance, kCodeLength };

struct DecodeTable {
  deflate::HuffmanCode huffman;
  int primaryBits;
  uint32_t* entries;  // kLiteralEntries, kDistanceEntries or kCodeLengthEntries of them
};

// Builds both levels of the code of `symbols` lengths into table.entries: each code of the first
// level is written once into a level that doubles from one code length to the next.
void buildDecodeTable(DecodeTable& table, Alphabet alphabet, const uint8_t* lengths, int symbols);

// Where the bits after a literal's code in the first level of a literal/length table begin another
// literal's code that the first level holds whole, makes the entry give both. A pass over the
// whole first level: worth it only for a block long enough.
void pairLiterals(DecodeTable& table);

// The entry of the next input bits, through the second level where the first points to one.
// The first level's size is a constant, as the fast loop wants it.
template <int kPrimaryBits>
inline uint32_t lookUp(const uint32_t* entries, uint64_t bits) {
  uint32_t entry = entries[bits & ((1u << kPrimaryBits) - 1)];
  if (entry & kSecondLevel) {
    const uint32_t index = static_cast<uint32_t>(bits >> kPrimaryBits) & ((1u << secondLevelBitsOf(entry)) - 1);
    entry = entries[valueOf(entry) + index];
  }
  return entry;
}

// The tables of the fixed block, built once.
const DecodeTable& fixedLiteralTable();
const DecodeTable& fixedDistanceTable();

}  // namespace zorvi::inflate
