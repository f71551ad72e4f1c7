/*
 * Checks scrambleResource and the two steps of decodeStored: decode the bytes as they are and, if
 * that fails and there is a key, unscramble a copy and decode again. The fixture runs decodeStored
 * with a reporter that collects faults, and checks that the stored bytes stay unchanged. Failing
 * allocators pick out single steps, counted in the order table, output buffer, unscrambled copy,
 * then table and output buffer of the second decode.
 */
#include "core/content/scramble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/content/lzw_encoder.h"
#include "test_bytes.h"

namespace zorvi {
namespace {

using test::bytesOf;
using test::FailingAllocation;
using test::ReportedFaults;
using test::textOf;

constexpr char kKey[] = "ABCDEFGHIJKLMNOPQRSTU";
constexpr ContentFault kOutOfMemory = ContentFault::kOutOfMemory;

TEST(ContentKey, IsTheBuildSetting) { EXPECT_STREQ(contentKey, ZORVI_TEST_CONTENT_KEY); }

TEST(Scramble, LeavesByteZeroAndRestartsTheKeyAtByteOne) {
  // Two whole keys and three bytes follow byte 0, which makes 46 bytes with a key of 21. Zero
  // bytes turn into the key's own letters, so the restart is visible, and scrambling a second time
  // restores the original.
  std::vector<uint8_t> original(1 + 2 * kContentKeyLength + 3, 0);
  original[0] = 0x5A;
  std::vector<uint8_t> bytes = original;
  scrambleResource(bytes.data(), bytes.size(), kKey);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("\x5A") + kKey + kKey + "ABC");
  scrambleResource(bytes.data(), bytes.size(), kKey);
  EXPECT_EQ(bytes, original);
}

std::vector<uint8_t> streamOf(const std::string& text) {
  return lzwEncode(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::vector<uint8_t> scrambled(std::vector<uint8_t> bytes) {
  scrambleResource(bytes.data(), bytes.size(), kKey);
  return bytes;
}

class DecodeStoredTest : public testing::Test {
 protected:
  // The reported faults are static and shared between tests, so each test must start from an empty
  // list.
  void SetUp() override { ReportedFaults::clear(); }

  LzwDecoded decode(const std::vector<uint8_t>& stored, const char* key,
                    ByteAllocator allocate = heapAllocate) {
    std::vector<uint8_t> before = stored;
    LzwDecoded decoded = decodeStored(stored.data(), stored.size(), key, ReportedFaults::report, allocate);
    EXPECT_EQ(stored, before) << "the stored bytes were changed";
    return decoded;
  }

  const std::string text = "Quelle est la capitale de la France ?|Paris|";
};

TEST_F(DecodeStoredTest, PlainStreamIsUsedAsItIs) {
  LzwDecoded decoded = decode(streamOf(text), kKey);
  ASSERT_EQ(decoded.result, kLzwOk);
  EXPECT_EQ(textOf(decoded.output), text);
}

TEST_F(DecodeStoredTest, ScrambledStreamIsUnscrambled) {
  std::vector<uint8_t> stored = scrambled(streamOf(text));
  // Makes sure the plain decode fails, so that the success below can only come from the
  // unscrambled copy.
  ASSERT_NE(lzwDecode(stored.data(), stored.size()).result, kLzwOk);
  LzwDecoded decoded = decode(stored, kKey);
  ASSERT_EQ(decoded.result, kLzwOk);
  EXPECT_EQ(textOf(decoded.output), text);
  EXPECT_TRUE(ReportedFaults::reported.empty());
}

TEST_F(DecodeStoredTest, WithoutKeyOnlyThePlainDecodeIsTried) {
  EXPECT_EQ(decode(scrambled(streamOf(text)), nullptr).result, kLzwBadStream);
}

TEST_F(DecodeStoredTest, ScrambledWithAnotherKeyFails) {
  std::vector<uint8_t> stored = scrambled(streamOf(text));
  EXPECT_NE(decode(stored, "abcdefghijklmnopqrstu").result, kLzwOk);
}

TEST_F(DecodeStoredTest, NoBytesFailBothWays) {
  EXPECT_EQ(decode({}, kKey).result, kLzwNoCode);
  EXPECT_TRUE(ReportedFaults::reported.empty());
}

TEST_F(DecodeStoredTest, EachDecodeWithoutOutputBufferIsReported) {
  // Refuses by size instead of by call number: both decodes get their tables but not their output
  // buffers, hence two reports.
  FailingAllocation::arm(0, kLzwMaxOutput);
  LzwDecoded decoded = decode(scrambled(streamOf(text)), kKey, FailingAllocation::allocate);
  EXPECT_EQ(decoded.result, kLzwNoMemory);
  EXPECT_TRUE(decoded.outputAllocationFailed);
  EXPECT_EQ(ReportedFaults::reported, (std::vector<ContentFault>{kOutOfMemory, kOutOfMemory}));
}

TEST_F(DecodeStoredTest, FirstDecodeWithoutOutputBufferThenUnscrambled) {
  FailingAllocation::arm(2);  // the plain decode's output buffer
  LzwDecoded decoded = decode(scrambled(streamOf(text)), kKey, FailingAllocation::allocate);
  ASSERT_EQ(decoded.result, kLzwOk);
  EXPECT_EQ(textOf(decoded.output), text);
  EXPECT_EQ(ReportedFaults::reported, std::vector<ContentFault>{kOutOfMemory});
}

// Failing to allocate the copy also ends in kLzwNoMemory, but outputAllocationFailed stays false
// and nothing is reported, because no output buffer was refused.
TEST_F(DecodeStoredTest, NoRoomForTheUnscrambledCopy) {
  FailingAllocation::arm(3);  // after the plain decode's table and output
  LzwDecoded decoded = decode(scrambled(streamOf(text)), kKey, FailingAllocation::allocate);
  EXPECT_EQ(decoded.result, kLzwNoMemory);
  EXPECT_FALSE(decoded.outputAllocationFailed);
  EXPECT_TRUE(ReportedFaults::reported.empty());
}

}  // namespace
}  // namespace zorvi
