/*
 * Checks lzwEncode against hand-worked streams and against lzwDecode, which must return the
 * original bytes for short, random, repetitive and full-size data. The round-trip cases run twice,
 * without and with extra resets. The last tests cut or damage valid streams to see that the
 * decoder fails or stays within its output limit.
 */
#include "core/content/lzw_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/content/lzw_decoder.h"
#include "test_bytes.h"

namespace zorvi {
namespace {

using test::bytesOf;
using test::fromHex;

std::vector<uint8_t> encode(const std::vector<uint8_t>& data, int extraResets = 0) {
  return lzwEncode(data.data(), data.size(), extraResets);
}

std::vector<uint8_t> decodeOrEmpty(const std::vector<uint8_t>& stream) {
  LzwDecoded decoded = lzwDecode(stream.data(), stream.size());
  EXPECT_EQ(decoded.result, kLzwOk) << lzwResultText(decoded.result);
  return {decoded.output.data(), decoded.output.data() + decoded.output.size()};
}

// The seed makes runs repeatable, though the distribution may give other bytes with another
// standard library. It works on int because the standard does not allow it a byte type. A small
// alphabet gives more repeats and so longer matches.
std::vector<uint8_t> randomBytes(size_t size, unsigned seed, int alphabet = 256) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, alphabet - 1);
  std::vector<uint8_t> data(size);
  for (uint8_t& value : data) value = static_cast<uint8_t>(byte(generator));
  return data;
}

// The pattern must not be empty, as its size is the divisor; the last copy may be cut short.
std::vector<uint8_t> repeated(const std::string& pattern, size_t size) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(pattern[i % pattern.size()]);
  return data;
}

TEST(LzwEncoder, WritesTheWorkedExamples) {
  // Codes are packed from the high bit down: 97 98 99 256 at 9 bits make 36 bits, filled up with
  // zeros to 5 bytes. "aaa" is 97 259 256, where 259 is used while the decoder is still about to
  // define it.
  EXPECT_EQ(encode(bytesOf("abc")), fromHex("30 98 8C 70 00"));
  EXPECT_EQ(encode(bytesOf("aaa")), fromHex("30 C0 E0 00"));
  EXPECT_EQ(encode(bytesOf("a")), fromHex("30 C0 00"));
}

TEST(LzwEncoder, EmptyInputHasNoStream) { EXPECT_TRUE(lzwEncode(nullptr, 0).empty()); }

struct RoundTrip {
  const char* name;
  std::vector<uint8_t> data;
};

// 120000 bytes is the most the decoder will output, so those cases sit right at its limit.
std::vector<RoundTrip> roundTrips() {
  return {
      {"OneByte", bytesOf("x")},
      {"Random100", randomBytes(100, 1)},
      // Random bytes make about one code per byte: resets every 3837 codes and 12-bit codes.
      {"Random30000", randomBytes(30000, 2)},
      {"Random120000", randomBytes(120000, 3)},
      {"FewLetters120000", randomBytes(120000, 4, 3)},
      {"OneByteRepeated120000", repeated("a", 120000)},
      {"Pattern120000", repeated("Quelle est la capitale ?|Paris|", 120000)},
      {"ZeroBytes5000", std::vector<uint8_t>(5000, 0)},
  };
}

class LzwRoundTripTest : public testing::TestWithParam<RoundTrip> {};

TEST_P(LzwRoundTripTest, DecodesToTheSameBytes) {
  const std::vector<uint8_t>& data = GetParam().data;
  EXPECT_EQ(decodeOrEmpty(encode(data)), data);
}

TEST_P(LzwRoundTripTest, ExtraResetsChangeTheBitsOnly) {
  const std::vector<uint8_t>& data = GetParam().data;
  std::vector<uint8_t> stream = encode(data, 3);
  EXPECT_NE(stream, encode(data));
  EXPECT_EQ(decodeOrEmpty(stream), data);
}

INSTANTIATE_TEST_SUITE_P(Data, LzwRoundTripTest, testing::ValuesIn(roundTrips()),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

// Losing even the last byte cuts into the end code. Length 0 has no first code at all and gives
// kLzwNoCode.
TEST(LzwEncoder, EveryShorterPrefixFails) {
  std::vector<uint8_t> stream = encode(repeated("abracadabra ", 600));
  for (size_t length = 0; length < stream.size(); ++length) {
    int result = lzwDecode(stream.data(), length).result;
    EXPECT_TRUE(result == kLzwNoCode || result == kLzwBadStream) << "length " << length;
  }
}

TEST(LzwEncoder, FlippedBitsNeverOverrunTheDecoder) {
  std::vector<uint8_t> stream = encode(randomBytes(400, 5, 16));
  for (size_t bit = 0; bit < stream.size() * 8; ++bit) {
    std::vector<uint8_t> damaged = stream;
    // Flips a single bit, counted from the high end as the codes are packed: bit 10 is mask 0x20
    // in byte 1. The result is not checked, since a damaged stream can still be a valid one.
    damaged[bit / 8] ^= static_cast<uint8_t>(0x80 >> (bit % 8));
    LzwDecoded decoded = lzwDecode(damaged.data(), damaged.size());
    EXPECT_LE(decoded.output.size(), kLzwMaxOutput);
  }
}

}  // namespace
}  // namespace zorvi
