// What both inflaters share of DEFLATE (RFC 1951): the symbol tables and the canonical Huffman
// code built from a list of code lengths, whose count/symbol form defines which bit sequence
// means which symbol.
#pragma once

#include <cstdint>

namespace zorvi::deflate {

constexpr int kMaxCodeBits = 15;
constexpr int kMaxLiteralLengthCodes = 288;
constexpr int kMaxDistanceCodes = 32;
constexpr int kCodeLengthCodes = 19;
constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr int kLengthSymbols = 29;    // 257..285
constexpr int kDistanceSymbols = 30;  // 0..29

constexpr uint16_t kLengthBase[kLengthSymbols] = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                                  15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtraBits[kLengthSymbols] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[kDistanceSymbols] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtraBits[kDistanceSymbols] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,
                                                          4, 4, 5, 5, 6, 6, 7,  7,  8,  8,
                                                          9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The order in which a dynamic block lists the lengths of the code-length code.
constexpr uint8_t kCodeLengthOrder[kCodeLengthCodes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                        11, 4,  12, 3, 13, 2, 14, 1, 15};

// The code-length code's three repeat codes 16, 17 and 18: extra bits and the shortest run.
struct RepeatCode {
  int extraBits;
  int base;
};
constexpr RepeatCode kRepeatCodes[3] = {{2, 3}, {3, 3}, {7, 11}};

// A canonical Huffman code: how many codes each length has, and the symbols in code order.
// Read a bit at a time, the first bit most significant, a code of length L is matched as soon as
// it lies below the first code of that length plus count[L].
struct HuffmanCode {
  uint16_t count[kMaxCodeBits + 1];
  uint16_t symbol[kMaxLiteralLengthCodes];
};

// Builds the code of `symbols` code lengths (0 = unused). Incomplete and over-full codes are kept
// as they are: only a bit sequence that matches nothing fails, when decoding.
void buildCode(HuffmanCode& code, const uint8_t* lengths, int symbols);

// The fixed block's code lengths: literal/length codes, then thirty-two five-bit distance codes
// (exactly the plain five-bit field, first bit most significant).
void fixedCodeLengths(uint8_t (&lengths)[kMaxLiteralLengthCodes + kMaxDistanceCodes]);

}  // namespace zorvi::deflate
