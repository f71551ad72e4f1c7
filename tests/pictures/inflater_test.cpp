/*
 * Tests inflateImageData against hand-made streams with known results and against streams that
 * zlib compresses here. Nearly all tests go through one helper, which inflates the stream with the
 * bit-serial reference and then three times with the tested inflater, fed in different ways, and
 * expects equal result codes and output. The hand-made streams cover the error codes and the odd
 * but accepted inputs; the zlib streams cover block types, exact buffer sizes, overlapping matches
 * and truncation. Sample data comes from fixed seeds, so a failure repeats on the next run.
 */
#include "core/pictures/inflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>

#include "oracle/bit_serial_inflater.h"
#include "test_support.h"

namespace zorvi {
namespace {

using test::Bytes;
using test::fromHex;
using test::MemorySource;

// What one call gave. The output is empty unless the result is kOk, so failed runs compare equal
// when their codes do.
struct InflateRun {
  InflateResult result;
  Bytes output;
  size_t unread;  // bytes of the stream left in the source
};

// The stream in runs of kRun bytes: seven, so that runs end inside codes and fields, or the whole
// stream at once, so that the fast loop decodes all but its end.
template <size_t kRun>
class RunSource final : public ByteSource {
 public:
  // Keeps pointers into the caller's bytes, which must outlive the source and not be resized
  // meanwhile.
  explicit RunSource(const Bytes& bytes) : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  bool nextByte(uint8_t& byte) override {
    if (next_ == end_) return false;
    byte = *next_++;
    return true;
  }
  // Lends a pointer into the stream instead of copying. With kRun 7 a stream of 17 bytes comes as
  // 7, 7, 3 and then 0, which marks the end. A lent run counts as read even if the decoder uses
  // only part of it, since nextByte goes on behind it.
  size_t nextBytes(const uint8_t*& bytes) override {
    const size_t count = std::min<size_t>(kRun, static_cast<size_t>(end_ - next_));
    bytes = next_;
    next_ += count;
    return count;
  }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
};

using Inflate = InflateResult (*)(ByteSource&, uint8_t*, size_t, size_t&);

template <typename Source>
InflateRun inflateWith(Inflate inflate, const Bytes& stream, size_t capacity) {
  Source source(stream);
  // Exactly as large as the capacity told to the inflater, with no slack behind it.
  Bytes output(capacity);
  size_t produced = 0;
  InflateResult result = inflate(source, output.data(), capacity, produced);
  // The reference leaves `produced` alone on failure, so only a successful call may size the
  // output. What a failed call had already written is dropped.
  output.resize(result == InflateResult::kOk ? produced : 0);
  size_t unread = 0;
  // Draining the source is how the unread bytes are counted, so this must come after the call.
  for (uint8_t byte; source.nextByte(byte);) unread++;
  return {result, output, unread};
}

// The inflater, read a byte at a time and in runs, and checked against the bit-serial one.
InflateRun inflateBytes(const Bytes& stream, size_t capacity) {
  InflateRun reference = inflateWith<MemorySource>(inflateBitSerially, stream, capacity);
  InflateRun inRuns = inflateWith<RunSource<7>>(inflateImageData, stream, capacity);
  InflateRun whole = inflateWith<RunSource<SIZE_MAX>>(inflateImageData, stream, capacity);
  // This is the run returned, because its count of unread bytes does not depend on how much a lent
  // run held.
  InflateRun run = inflateWith<MemorySource>(inflateImageData, stream, capacity);
  EXPECT_EQ(run.result, reference.result) << "against the bit-serial inflater";
  EXPECT_EQ(run.output, reference.output) << "against the bit-serial inflater";
  EXPECT_EQ(inRuns.result, run.result) << "read in runs";
  EXPECT_EQ(inRuns.output, run.output) << "read in runs";
  EXPECT_EQ(whole.result, run.result) << "read in one run";
  EXPECT_EQ(whole.output, run.output) << "read in one run";
  return run;
}

// One stream with the room it is given and what must come of it. Capacity is the size of the
// output buffer, not of the expected output: "hello" is also inflated with room for 9 and must
// still give 5 bytes.
struct Vector {
  const char* name;
  const char* hex;
  size_t capacity;
  InflateResult result;
  std::string output;  // what a successful stream gives
};

// Hand-made streams; the header 78 01 is a legal one unless the case is about the header.
const Vector kVectors[] = {
    {"stored block", "7801010500faff68656c6c6f062c0215", 5, InflateResult::kOk, "hello"},
    {"stored block, spare room", "7801010500faff68656c6c6f062c0215", 9, InflateResult::kOk, "hello"},
    {"empty stored block then fixed block", "7801000000ffffcbc80400013b00d2", 2, InflateResult::kOk,
     "hi"},
    {"distance 1, length 258", "78014b1c0500", 259, InflateResult::kOk, std::string(259, 'a')},
    {"wrong FCHECK", "7800010500faff68656c6c6f062c0215", 5, InflateResult::kOk, "hello"},
    {"wrong Adler-32", "7801010500faff68656c6c6f00000000", 5, InflateResult::kOk, "hello"},
    {"no Adler-32", "7801010500faff68656c6c6f", 5, InflateResult::kOk, "hello"},
    {"half an Adler-32", "7801010500faff68656c6c6f062c", 5, InflateResult::kOk, "hello"},
    {"window of 256 bytes", "0801010500faff68656c6c6f", 5, InflateResult::kOk, "hello"},
    {"dynamic block, zero run across into the distance lengths", "78010dc121010000000090adfe9f1008",
     2, InflateResult::kOk, "aa"},

    {"stored block one byte too long", "7801010500faff68656c6c6f062c0215", 4, InflateResult::kNoRoom,
     ""},
    {"match one byte too long", "78014b1c0500", 258, InflateResult::kNoRoom, ""},
    {"literal with no room", "7801000000ffffcbc80400013b00d2", 1, InflateResult::kNoRoom, ""},

    {"empty input", "", 5, InflateResult::kInputEnded, ""},
    {"one header byte", "78", 5, InflateResult::kInputEnded, ""},
    {"header only", "7801", 5, InflateResult::kInputEnded, ""},
    {"stored block cut in its lengths", "7801010500", 5, InflateResult::kInputEnded, ""},
    {"stored block cut in its data", "7801010500faff6865", 5, InflateResult::kInputEnded, ""},
    {"fixed block without its end code", "78014b4c4a06", 5, InflateResult::kInputEnded, ""},
    {"no final block", "78014a0400", 5, InflateResult::kInputEnded, ""},

    {"compression method 7", "7701010500faff68656c6c6f", 5, InflateResult::kBadHeader, ""},
    {"window field 8", "8801010500faff68656c6c6f", 5, InflateResult::kBadHeader, ""},
    {"preset dictionary", "7821010500faff68656c6c6f", 5, InflateResult::kBadHeader, ""},
    {"block type 3", "780107", 5, InflateResult::kBadBlockType, ""},
    {"NLEN not the complement of LEN", "7801010500fafe68656c6c6f", 5,
     InflateResult::kBadStoredLength, ""},
    {"distance before the start", "78014b044200", 5, InflateResult::kDistanceTooFar, ""},
    {"match as the first thing", "7801030200", 5, InflateResult::kDistanceTooFar, ""},
    {"literal/length symbol 286", "78011b0300", 5, InflateResult::kBadSymbol, ""},
    {"literal/length symbol 287", "78011b0700", 5, InflateResult::kBadSymbol, ""},
    {"distance symbol 30", "78014b043e00", 5, InflateResult::kBadSymbol, ""},
    {"distance symbol 31", "78014b047e00", 5, InflateResult::kBadSymbol, ""},
    {"repeat 16 as the first length", "780105c00300000000009000", 5,
     InflateResult::kRepeatWithoutLength, ""},
    {"zero run past HLIT + HDIST", "78010dc121010000000090adfe9f5008", 5,
     InflateResult::kTooManyLengths, ""},
    {"bits outside an incomplete code", "780105c001000000000090ff7f", 5,
     InflateResult::kNoMatchingCode, ""},
};

class InflaterVectors : public testing::TestWithParam<Vector> {};

TEST_P(InflaterVectors, GiveTheirResult) {
  const Vector& v = GetParam();
  InflateRun run = inflateBytes(fromHex(v.hex), v.capacity);
  EXPECT_EQ(run.result, v.result) << inflateResultText(run.result);
  // A failed stream stops wherever the error shows, so its unread bytes are not checked.
  if (v.result == InflateResult::kOk) {
    EXPECT_EQ(std::string(run.output.begin(), run.output.end()), v.output);
    EXPECT_EQ(run.unread, 0u) << "the trailer is consumed";
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique.
// "stored block, spare room" becomes "stored_block__spare_room", so two names may not differ in
// punctuation alone.
INSTANTIATE_TEST_SUITE_P(All, InflaterVectors, testing::ValuesIn(kVectors),
                         [](const testing::TestParamInfo<Vector>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative values
                             // other than EOF, which a plain char can hold.
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The codes run from 0 down to -10, which makes 11. Two codes sharing a text would shrink the set,
// so a further code needs both the loop and the count extended.
TEST(InflaterResultText, EveryResultHasItsOwnText) {
  std::set<std::string> texts;
  for (int code = 0; code >= -10; code--) texts.insert(inflateResultText(static_cast<InflateResult>(code)));
  EXPECT_EQ(texts.size(), 11u);
  EXPECT_EQ(texts.count("unknown result"), 0u);
}

// Bytes whose frequencies halve from one value to the next, in a shuffled order: their codes
// reach 15 bits, past the first level of the tables.
Bytes skewedBytes() {
  Bytes data;
  // Value 0 occurs 32768 times, value 1 16384 times and so on down to value 14 with 2; values 15
  // to 39 occur once each. That makes 65559 bytes.
  for (int value = 0; value < 40; value++) data.insert(data.end(), value < 15 ? size_t{1} << (15 - value) : 1, static_cast<uint8_t>(value));
  uint32_t state = 777;
  // A Fisher-Yates shuffle. Left in order, the equal values would form long runs, which deflate
  // would mostly code as matches instead of literals with long codes.
  for (size_t i = data.size() - 1; i > 0; i--) {
    state = state * 1103515245 + 12345;
    std::swap(data[i], data[(state >> 8) % (i + 1)]);
  }
  return data;
}

// Streams from zlib with every level and strategy, so that stored, fixed and dynamic blocks of
// every shape occur; the data mixes text, runs, noise and bytes of very long codes.
Bytes sampleData() {
  Bytes data;
  const std::string text = "Le vif zephyr jubile sur les kumquats du clown gracieux. ";
  for (int i = 0; i < 300; i++) data.insert(data.end(), text.begin(), text.end());
  data.insert(data.end(), 5000, 0x42);
  uint32_t noise = 12345;
  for (int i = 0; i < 40000; i++) {
    noise = noise * 1103515245 + 12345;
    // The low bits of such a generator repeat after short periods, so the byte is taken from
    // higher up.
    data.push_back(static_cast<uint8_t>(noise >> 16));
  }
  const Bytes skewed = skewedBytes();
  data.insert(data.end(), skewed.begin(), skewed.end());
  return data;
}

// Compresses everything in one call: deflateBound gives room for the worst case, so Z_FINISH need
// not be repeated. Window bits of 15 ask for the zlib header and trailer that the inflater
// expects.
Bytes deflateWith(const Bytes& data, int level, int strategy) {
  // Zeroed, so that zlib finds null allocator fields and uses its own allocator.
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, 15, 8, strategy);
  Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST(InflaterRoundTrip, ReproducesZlibStreamsExactly) {
  const Bytes data = sampleData();
  // Z_FIXED keeps dynamic blocks out and level 0 gives stored ones. The buffer has exactly the
  // size of the data, so the inflater must finish without spare room.
  for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
    for (int level = 0; level <= 9; level++) {
      InflateRun run = inflateBytes(deflateWith(data, level, strategy), data.size());
      ASSERT_EQ(run.result, InflateResult::kOk) << "level " << level << " strategy " << strategy;
      EXPECT_EQ(run.output, data) << "level " << level << " strategy " << strategy;
    }
  }
}

TEST(InflaterRoundTrip, FillsTheBufferExactlyButNotOneByteMore) {
  const Bytes data = sampleData();
  for (int level : {0, 1, 9}) {
    Bytes stream = deflateWith(data, level, Z_DEFAULT_STRATEGY);
    EXPECT_EQ(inflateBytes(stream, data.size()).result, InflateResult::kOk);
    EXPECT_EQ(inflateBytes(stream, data.size() - 1).result, InflateResult::kNoRoom);
  }
}

// Runs of every length class repeating a pattern of every distance up to 80: the matches that
// repeat a short pattern, a chunk or two at a time, near the end of the buffer too.
TEST(InflaterRoundTrip, RepeatsPatternsOfEveryShortDistance) {
  // The lengths sit around 8, 16, 32 and 64 and around 258, the longest match DEFLATE has; 259 and
  // 700 need more than one match.
  const size_t runLengths[] = {3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 257, 258, 259, 700};
  for (size_t distance = 1; distance <= 80; distance++) {
    Bytes data;
    uint8_t next = 0;
    for (size_t length : runLengths) {
      const size_t start = data.size();
      // The counter runs on from pattern to pattern, wrapping at 256. At most 80 bytes long, a
      // pattern holds no value twice, so it does not repeat at a shorter distance.
      for (size_t i = 0; i < distance; i++) data.push_back(next++);
      // Once i reaches the distance, this reads bytes the loop itself has appended: distance 3 and
      // length 7 turn 0 1 2 into 0 1 2, then 0 1 2 0 1 2 0. Indexing stays valid when push_back
      // reallocates, where an iterator would not.
      for (size_t i = 0; i < length; i++) data.push_back(data[start + i]);
    }
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
      InflateRun run = inflateBytes(deflateWith(data, 9, strategy), data.size());
      ASSERT_EQ(run.result, InflateResult::kOk) << "distance " << distance;
      EXPECT_EQ(run.output, data) << "distance " << distance;
    }
  }
}

// Every cut before the end of the final block runs out of input; every cut in the trailer is
// still a whole stream.
TEST(InflaterRoundTrip, CutStreamsRunOutUnlessOnlyTheTrailerIsMissing) {
  Bytes data = sampleData();
  // Every possible cut is inflated four times, so the data is kept short. These 3000 bytes are all
  // from the repeated sentence.
  data.resize(3000);
  for (int level : {0, 6}) {
    const Bytes stream = deflateWith(data, level, Z_DEFAULT_STRATEGY);
    for (size_t length = 0; length < stream.size(); length++) {
      InflateRun run = inflateBytes(Bytes(stream.begin(), stream.begin() + length), data.size());
      // The last four bytes are the Adler-32 trailer. A cut at exactly size - 4 still holds the
      // whole final block, so it already belongs to the successful cases.
      if (length < stream.size() - 4) {
        ASSERT_EQ(run.result, InflateResult::kInputEnded) << "cut at " << length;
      } else {
        ASSERT_EQ(run.result, InflateResult::kOk) << "cut at " << length;
        EXPECT_EQ(run.output, data);
      }
    }
  }
}

}  // namespace
}  // namespace zorvi
