// The LZW decoder on a content of the largest size, and a verdict on the longest texts.
#include <cstring>
#include <string>
#include <vector>

#include "core/answers/verdict.h"
#include "bench_cases.h"
#include "core/content/lzw_decoder.h"
#include "core/content/lzw_encoder.h"
#include "core/content/quiz_model.h"

namespace zorvi::bench {
namespace {

// Texts like a quiz's, each ended by '|', filling kLzwMaxOutput bytes.
std::vector<uint8_t> largestContent() {
  const char* const words[] = {"Quelle",  "est",    "la",     "capitale", "de",      "ce",   "pays",  "?",
                               "Bravo",   "indice", "Paris",  "Rome",     "Berlin",  "Vinci", "Hugo", "que",
                               "Madrid",  "ville",  "fleuve", "montagne", "peintre", "roman", "le",   "une"};
  std::vector<uint8_t> content;
  uint32_t state = 12345;
  while (content.size() < kLzwMaxOutput) {
    state = state * 1103515245 + 12345;
    const char* word = words[(state >> 16) % (sizeof words / sizeof words[0])];
    content.insert(content.end(), word, word + std::strlen(word));
    content.push_back((state >> 8) % 9 == 0 ? '|' : ' ');
  }
  content.resize(kLzwMaxOutput);
  return content;
}

const std::vector<uint8_t> kContent = largestContent();
const std::vector<uint8_t> kStream = lzwEncode(kContent.data(), kContent.size());

void decodeContent(benchmark::State& state) {
  for (auto _ : state) {
    LzwDecoded decoded = lzwDecode(kStream.data(), kStream.size());
    benchmark::DoNotOptimize(decoded.output.data());
  }
}

void copyContent(benchmark::State& state) {
  std::vector<uint8_t> copy(kContent.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), kContent.data(), kContent.size());
    benchmark::ClobberMemory();
  }
}

// An accepted answer of 259 characters and a typed text of the same length a few edits away,
// so that the verdict goes through the edit distance and the containment scan.
std::string longestText(char first) {
  std::string text;
  for (int i = 0; text.size() < kTextSize - 1; ++i) text += static_cast<char>(first + i % 23);
  return text.substr(0, kTextSize - 1);
}

void chooseLongestVerdict(benchmark::State& state) {
  const std::string accepted = longestText('A');
  std::string typed = accepted;
  for (size_t i = 0; i < typed.size(); i += 37) typed[i] = 'z';
  for (auto _ : state) benchmark::DoNotOptimize(chooseVerdict(accepted.c_str(), typed.c_str()));
}

}  // namespace

void addContentBenchmarks(std::vector<Comparison>& comparisons) {
  benchmark::RegisterBenchmark("lzw/decode", decodeContent);
  benchmark::RegisterBenchmark("lzw/copy", copyContent);
  benchmark::RegisterBenchmark("verdict/259", chooseLongestVerdict);
  comparisons.push_back({"lzwDecode of 120,000 bytes", "lzw/decode", "lzw/copy", "memcpy", 0});
  comparisons.push_back({"chooseVerdict of two 259-character texts", "verdict/259", "", "", 0});
}

}  // namespace zorvi::bench
