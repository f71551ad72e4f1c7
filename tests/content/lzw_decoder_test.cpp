#include "core/content/lzw_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_bytes.h"

namespace zorvi {
namespace {

using test::fromHex;
using test::packCodes;
using test::textOf;

// The input sits in a block of exactly its size, so that a read past it is caught by the
// address sanitizer.
LzwDecoded decode(const std::vector<uint8_t>& input) { return lzwDecode(input.data(), input.size()); }

struct Vector {
  const char* name;
  const char* input;   // hex
  int result;
  const char* output;  // hex, when result is kLzwOk
};

// Codes in comments, 9 bits wide unless widened.
const Vector kVectors[] = {
    {"ThreeLiterals", "30 98 8C 70 00", kLzwOk, "61 62 63"},                   // 97 98 99 256
    {"CodeEqualToNextFree", "30 C0 E0 00", kLzwOk, "61 61 61"},               // 97 259 256
    {"SecondCodeIsTheEnd", "30 C0 00", kLzwOk, "61"},                         // 97 256
    {"FirstCodeIsNoControlCode", "80 40 00", kLzwOk, "00"},                   // 256 256
    {"FirstCodeKeepsLow8Bits", "B0 98 A0 00", kLzwOk, "61 62"},               // 353 98 256
    {"ResetReplacesEntry259", "30 98 A0 46 38 1C 00", kLzwOk, "61 62 63 62 63"},  // 97 98 258 99 259 256
    {"ResetRestoresWidth9", "31 40 50 23 1C 00", kLzwOk, "62 63"},            // 98 257 258 99 256
    {"WidenedCodes", "30 98 A0 23 1A 00", kLzwOk, "61 62 63"},                // 97 98 257 99:10 256:10
    {"BitsAfterTheEndCode", "30 98 8C 70 0F FF FF", kLzwOk, "61 62 63"},
    {"EmptyInput", "", kLzwNoCode, ""},
    {"InputEndsInFirstCode", "30", kLzwNoCode, ""},
    {"InputEndsInSecondCode", "30 98", kLzwBadStream, ""},
    {"InputEndsInEndCode", "30 98 8C 70", kLzwBadStream, ""},
    {"CodeAboveNextFree", "30 CB 00", kLzwBadStream, ""},                      // 97 300
    {"CodeOneAboveNextFree", "30 C1 00", kLzwBadStream, ""},                   // 97 260
    {"EntryFromBeforeReset", "30 98 A0 50 48 00", kLzwBadStream, ""},          // 97 98 258 260
    // 97 98 99 100 101 102 257, then a 10-bit code of which only 9 bits arrive: as 256 they end
    // the stream; as any other value they are a truncated code.
    {"TruncatedCodeReadAsEnd", "30 98 8C 66 43 29 9A 03 00", kLzwOk, "61 62 63 64 65 66"},
    {"TruncatedCodeNotTheEnd", "30 98 8C 66 43 29 9A 03 01", kLzwBadStream, ""},
    {"TruncatedCodeOfZero", "30 98 8C 66 43 29 9A 02 00", kLzwBadStream, ""},
};

class LzwVectorTest : public testing::TestWithParam<Vector> {};

TEST_P(LzwVectorTest, DecodesToExpectedResult) {
  const Vector& vector = GetParam();
  LzwDecoded decoded = decode(fromHex(vector.input));
  ASSERT_EQ(decoded.result, vector.result) << lzwResultText(decoded.result);
  EXPECT_FALSE(decoded.outputAllocationFailed);
  std::vector<uint8_t> output(decoded.output.data(), decoded.output.data() + decoded.output.size());
  EXPECT_EQ(output, fromHex(vector.output));
}

INSTANTIATE_TEST_SUITE_P(Vectors, LzwVectorTest, testing::ValuesIn(kVectors),
                         [](const testing::TestParamInfo<Vector>& info) { return info.param.name; });

std::vector<uint32_t> widened(int widenCodes, std::vector<uint32_t> after) {
  std::vector<uint32_t> codes{97};
  codes.insert(codes.end(), widenCodes, kLzwWidenCode);
  codes.insert(codes.end(), after.begin(), after.end());
  return codes;
}

TEST(LzwWidth, ThirtyTwoBitCodesStillDecode) {
  LzwDecoded decoded = decode(packCodes(widened(23, {98, 259, kLzwEndCode})));
  ASSERT_EQ(decoded.result, kLzwOk);
  EXPECT_EQ(textOf(decoded.output), "abab");
}

TEST(LzwWidth, WideningPastThirtyTwoBitsFails) {
  EXPECT_EQ(decode(packCodes(widened(24, {98, kLzwEndCode}))).result, kLzwBadStream);
  EXPECT_EQ(decode(packCodes(widened(24, {}))).result, kLzwBadStream);
}

// 97 and then `count` more 97s: every code after the first makes an entry, the 3837th makes
// 4095, the last the dictionary holds.
std::vector<uint32_t> literalRun(int count, bool resetBeforeLast) {
  std::vector<uint32_t> codes(1, 97);
  for (int i = 1; i <= count; ++i) {
    if (resetBeforeLast && i == count) codes.push_back(kLzwResetCode);
    codes.push_back(97);
  }
  codes.push_back(kLzwEndCode);
  return codes;
}

TEST(LzwLimits, DictionaryFillsUpToCode4095) {
  LzwDecoded decoded = decode(packCodes(literalRun(3837, false)));
  ASSERT_EQ(decoded.result, kLzwOk);
  EXPECT_EQ(textOf(decoded.output), std::string(3838, 'a'));
}

TEST(LzwLimits, EntryAt4096FailsUnlessResetFirst) {
  EXPECT_EQ(decode(packCodes(literalRun(3838, false))).result, kLzwBadStream);
  LzwDecoded decoded = decode(packCodes(literalRun(3838, true)));
  ASSERT_EQ(decoded.result, kLzwOk);
  EXPECT_EQ(decoded.output.size(), 3839u);
}

// 97, then `chain` codes each equal to the next free code (strings of 2, 3, ... bytes), then
// `literals` times 98.
std::vector<uint32_t> growingRun(uint32_t chain, int literals) {
  std::vector<uint32_t> codes{97};
  int width = 9;
  for (uint32_t code = kLzwFirstEntry; code < kLzwFirstEntry + chain; ++code) {
    if (code >> width != 0) {
      codes.push_back(kLzwWidenCode);
      ++width;
    }
    codes.push_back(code);
  }
  codes.insert(codes.end(), literals, 98);
  codes.push_back(kLzwEndCode);
  return codes;
}

// A chain of 488 gives 488 * 489 / 2 + 489 = 119805 bytes, each literal after it one more.
TEST(LzwLimits, OutputFillsExactly120000Bytes) {
  LzwDecoded decoded = decode(packCodes(growingRun(488, 195)));
  ASSERT_EQ(decoded.result, kLzwOk);
  ASSERT_EQ(decoded.output.size(), kLzwMaxOutput);
  EXPECT_EQ(decoded.output.data()[119804], 'a');
  EXPECT_EQ(decoded.output.data()[119805], 'b');
}

TEST(LzwLimits, OutputBeyond120000BytesFails) {
  EXPECT_EQ(decode(packCodes(growingRun(488, 196))).result, kLzwBadStream);
  // Here the ordinary codes fit and the end code's string of 490 bytes goes past the limit.
  EXPECT_EQ(decode(packCodes(growingRun(489, 0))).result, kLzwBadStream);
}

TEST(LzwLimits, InputLongerThan32768BytesIsReadWhole) {
  // Resets between literals output one byte per 18 bits.
  std::vector<uint32_t> codes{97};
  for (int i = 0; i < 15000; ++i) codes.insert(codes.end(), {kLzwResetCode, 98});
  codes.push_back(kLzwEndCode);
  std::vector<uint8_t> input = packCodes(codes);
  ASSERT_GT(input.size(), kLzwMaxInput);
  LzwDecoded decoded = decode(input);
  ASSERT_EQ(decoded.result, kLzwOk);
  EXPECT_EQ(decoded.output.size(), 15001u);
}

TEST(LzwAllocation, TableFailureGivesNoMemory) {
  test::FailingAllocation::arm(1);
  std::vector<uint8_t> input = fromHex("30 98 8C 70 00");
  LzwDecoded decoded = lzwDecode(input.data(), input.size(), test::FailingAllocation::allocate);
  EXPECT_EQ(decoded.result, kLzwNoMemory);
  EXPECT_FALSE(decoded.outputAllocationFailed);
}

TEST(LzwAllocation, OutputFailureIsToldApart) {
  test::FailingAllocation::arm(2);
  std::vector<uint8_t> input = fromHex("30 98 8C 70 00");
  LzwDecoded decoded = lzwDecode(input.data(), input.size(), test::FailingAllocation::allocate);
  EXPECT_EQ(decoded.result, kLzwNoMemory);
  EXPECT_TRUE(decoded.outputAllocationFailed);
  EXPECT_EQ(test::FailingAllocation::calls, 2);
}

}  // namespace
}  // namespace zorvi
