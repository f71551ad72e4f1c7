/*
 * Counting-sorts code lengths into the tables of a canonical Huffman code, and fills in the fixed
 * block's lengths as a list of the same kind.
 */
#include "core/pictures/deflate_format.h"

namespace zorvi::deflate {

void buildCode(HuffmanCode& code, const uint8_t* lengths, int symbols) {
  for (uint16_t& count : code.count) count = 0;
  for (int s = 0; s < symbols; s++) code.count[lengths[s]]++;
  uint16_t offset[kMaxCodeBits + 1];
  offset[1] = 0;
  for (int length = 1; length < kMaxCodeBits; length++) {
    // Skips count[0], the unused symbols. Lengths {2, 1, 2} give offset[1] = 0 and offset[2] = 1,
    // so `symbol` becomes 1, 0, 2.
    offset[length + 1] = offset[length] + code.count[length];
  }
  for (int s = 0; s < symbols; s++) {
    if (lengths[s] != 0) code.symbol[offset[lengths[s]]++] = static_cast<uint16_t>(s);
  }
}

void fixedCodeLengths(uint8_t (&lengths)[kMaxLiteralLengthCodes + kMaxDistanceCodes]) {
  int symbol = 0;
  for (; symbol < 144; symbol++) lengths[symbol] = 8;
  for (; symbol < 256; symbol++) lengths[symbol] = 9;
  for (; symbol < 280; symbol++) lengths[symbol] = 7;
  for (; symbol < kMaxLiteralLengthCodes; symbol++) lengths[symbol] = 8;
  for (int i = 0; i < kMaxDistanceCodes; i++) lengths[kMaxLiteralLengthCodes + i] = 5;
}

}  // namespace zorvi::deflate
