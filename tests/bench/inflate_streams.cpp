// zlib streams of the kinds that cost an inflater most, made when the benchmark starts: long runs
// of one short pattern at every distance from 1 to 16 (and 20, 40, 100), text, a large program, text in fixed codes
// only, blocks of one byte each, and flat-colour pictures without row filters.
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "bench_cases.h"
#include "core/pictures/inflater.h"
#include "core/pictures/png_chunks.h"

namespace zorvi::bench {
namespace {

using Bytes = std::vector<uint8_t>;

struct Stream {
  std::string name;
  Bytes compressed;
  Bytes chunk;   // the compressed bytes in an IDAT chunk
  Bytes output;  // room for the inflated bytes
};

InflateResult inflateStream(const Stream& stream, uint8_t* output, size_t& produced) {
  ImageDataSource source(stream.chunk.data(), stream.chunk.data() + stream.chunk.size());
  return inflateImageData(source, output, stream.output.size(), produced);
}

// The stream as the payload of one IDAT chunk, read in place by the PNG decoder's source (the
// CRC is not read).
Bytes imageDataChunk(const Bytes& stream) {
  Bytes chunk;
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(stream.size() >> shift));
  chunk.insert(chunk.end(), {'I', 'D', 'A', 'T'});
  chunk.insert(chunk.end(), stream.begin(), stream.end());
  chunk.insert(chunk.end(), 4, 0);
  return chunk;
}

uint32_t nextRandom(uint32_t& state) {
  state = state * 1103515245 + 12345;
  return state >> 8;
}

// `length` bytes of one pattern of `distance` different bytes, repeated.
Bytes repeatedPattern(size_t distance, size_t length) {
  Bytes bytes(length);
  for (size_t i = 0; i < length; i++) bytes[i] = static_cast<uint8_t>(37 + 11 * (i % distance));
  return bytes;
}

// Text of made-up words in French proportions: short words often, long ones rarely, with
// punctuation and lines.
Bytes text(size_t length) {
  uint32_t state = 2027;
  std::vector<std::string> words;
  const std::string letters = "eeeeaaassiiinnttrrullooddcmpvqfbghjxyzéèà";
  for (int w = 0; w < 3000; w++) {
    std::string word;
    const size_t letterCount = 1 + nextRandom(state) % 4 + (w > 100 ? nextRandom(state) % 7 : 0);
    for (size_t k = 0; k < letterCount; k++) word += letters[nextRandom(state) % letters.size()];
    words.push_back(word);
  }
  Bytes bytes;
  size_t column = 0;
  while (bytes.size() < length) {
    // Rank by a rough Zipf law: the square of a uniform number favours the first words.
    const uint32_t u = nextRandom(state) % 1000;
    const std::string& word = words[u * u * words.size() / 1000000];
    bytes.insert(bytes.end(), word.begin(), word.end());
    column += word.size() + 1;
    const uint32_t mark = nextRandom(state) % 24;
    if (mark == 0) bytes.push_back('.');
    if (mark == 1) bytes.push_back(',');
    if (column > 90) {
      bytes.push_back('\n');
      column = 0;
    } else {
      bytes.push_back(' ');
    }
  }
  bytes.resize(length);
  return bytes;
}

// Writes DEFLATE bits, first bit lowest.
struct BitWriter {
  Bytes bytes{0x78, 0x01};
  uint32_t bits = 0;
  int count = 0;
  void put(uint32_t value, int width) {
    bits |= value << count;
    count += width;
    for (; count >= 8; count -= 8, bits >>= 8) bytes.push_back(static_cast<uint8_t>(bits));
  }
  // A Huffman code goes first bit most significant.
  void putCode(uint32_t code, int width) {
    for (int bit = width - 1; bit >= 0; bit--) put(code >> bit & 1, 1);
  }
  void align() {
    if (count > 0) put(0, 8 - count);
  }
  // The Adler-32 trailer of the bytes the stream gives.
  Bytes finish(const Bytes& raw) {
    align();
    const auto check = static_cast<uint32_t>(adler32(1, raw.data(), static_cast<uInt>(raw.size())));
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(check >> shift));
    return bytes;
  }
};

// Every byte of `raw` in a stored block of its own.
Bytes oneByteStoredBlocks(const Bytes& raw) {
  BitWriter out;
  for (size_t i = 0; i < raw.size(); i++) {
    out.put(i + 1 == raw.size() ? 1 : 0, 1);
    out.put(0, 2);
    out.align();
    out.put(1, 16);
    out.put(0xFFFE, 16);
    out.put(raw[i], 8);
  }
  return out.finish(raw);
}

// Every byte of `raw` in a fixed block of its own: the literal's code, then the end of the block.
Bytes oneByteFixedBlocks(const Bytes& raw) {
  BitWriter out;
  for (size_t i = 0; i < raw.size(); i++) {
    out.put(i + 1 == raw.size() ? 1 : 0, 1);
    out.put(1, 2);
    if (raw[i] < 144) {
      out.putCode(0x30 + raw[i], 8);
    } else {
      out.putCode(0x190 + raw[i] - 144, 9);
    }
    out.putCode(0, 7);
  }
  return out.finish(raw);
}

// The zorvi tool, some megabytes of machine code and data.
Bytes programFile() {
  std::ifstream in(ZORVI_TOOL_PATH, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::deque<Stream> streams;

void inflateWithZorvi(benchmark::State& state, Stream* stream) {
  for (auto _ : state) {
    size_t produced = 0;
    InflateResult result = inflateStream(*stream, stream->output.data(), produced);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}

void inflateWithLibdeflate(benchmark::State& state, Stream* stream) {
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    size_t produced = 0;
    libdeflate_result result =
        libdeflate_zlib_decompress(decompressor, stream->compressed.data(), stream->compressed.size(),
                                   stream->output.data(), stream->output.size(), &produced);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  libdeflate_free_decompressor(decompressor);
}

// Both inflaters must give `raw` before their times mean anything.
bool inflatersAgree(Stream& stream, const Bytes& raw) {
  size_t produced = 0;
  if (inflateStream(stream, stream.output.data(), produced) != InflateResult::kOk ||
      produced != raw.size() || !std::equal(raw.begin(), raw.end(), stream.output.begin())) {
    return false;
  }
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  libdeflate_result result = libdeflate_zlib_decompress(decompressor, stream.compressed.data(),
                                                        stream.compressed.size(), stream.output.data(),
                                                        stream.output.size(), &produced);
  libdeflate_free_decompressor(decompressor);
  return result == LIBDEFLATE_SUCCESS && produced == raw.size() &&
         std::equal(raw.begin(), raw.end(), stream.output.begin());
}

constexpr double kInflateGoal = 1.3;

bool addStream(std::string name, const Bytes& raw, Bytes compressed, std::vector<Comparison>& comparisons) {
  const Bytes chunk = imageDataChunk(compressed);
  Stream& stream = streams.emplace_back(Stream{std::move(name), std::move(compressed), chunk, Bytes(raw.size())});
  if (!inflatersAgree(stream, raw)) {
    std::cerr << stream.name << ": the inflaters do not both give its bytes\n";
    return false;
  }
  const std::string prefix = "inflate-stream/" + stream.name;
  benchmark::RegisterBenchmark((prefix + "/zorvi").c_str(), inflateWithZorvi, &stream);
  benchmark::RegisterBenchmark((prefix + "/libdeflate").c_str(), inflateWithLibdeflate, &stream);
  comparisons.push_back({"inflate " + stream.name, prefix + "/zorvi", prefix + "/libdeflate", "libdeflate",
                         kInflateGoal});
  return true;
}

constexpr size_t kPatternBytes = 4 << 20;
constexpr size_t kTextBytes = 4 << 20;
constexpr size_t kOneByteBlocks = 1 << 16;

}  // namespace

bool addStreamBenchmarks(std::vector<Comparison>& comparisons) {
  for (size_t distance : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 40, 100}) {
    const Bytes raw = repeatedPattern(distance, kPatternBytes);
    if (!addStream("distance-" + std::to_string(distance), raw, zlibStream(raw, 6, Z_DEFAULT_STRATEGY, 0),
                   comparisons)) {
      return false;
    }
  }
  const Bytes words = text(kTextBytes);
  const Bytes program = programFile();
  const Bytes someWords(words.begin(), words.begin() + kOneByteBlocks);
  return addStream("text", words, zlibStream(words, 6, Z_DEFAULT_STRATEGY, 0), comparisons) &&
         addStream("program", program, zlibStream(program, 6, Z_DEFAULT_STRATEGY, 0), comparisons) &&
         addStream("text-fixed-codes", words, zlibStream(words, 6, Z_FIXED, 0), comparisons) &&
         addStream("one-byte-stored-blocks", someWords, oneByteStoredBlocks(someWords), comparisons) &&
         addStream("one-byte-fixed-blocks", someWords, oneByteFixedBlocks(someWords), comparisons);
}

}  // namespace zorvi::bench
