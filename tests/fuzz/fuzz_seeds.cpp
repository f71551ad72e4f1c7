// Makes the seeds that are not kept in the repository, from the example quizzes, the players and
// the PNG suite: LZW streams, content in the content target's input format, zlib streams with
// their capacity, and players packed with each example.
//
// Usage: zorvi_fuzz_seeds OUTPUT_DIR EXAMPLES_DIR PNGSUITE_DIR PLAYER_EXE...
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "authoring/description/diagnostics.h"
#include "authoring/files/file_bytes.h"
#include "authoring/pe/pe_resources.h"
#include "authoring/description/quiz_description.h"
#include "authoring/packing/quiz_packing.h"
#include "core/content/content_writer.h"
#include "core/content/lzw_encoder.h"
#include "core/content/scramble.h"
#include "inflate_input.h"
#include "core/pictures/png_chunks.h"
#include "core/pictures/png_decoder.h"
#include "core/pictures/png_format.h"

namespace {

using zorvi::Bytes;
namespace fs = std::filesystem;

// Gives each target its own directory under the root. A failed write is printed and remembered
// rather than ending the run, so the other seeds are still made and main reports the failure in
// its exit code.
class SeedWriter {
 public:
  explicit SeedWriter(fs::path root) : root_(std::move(root)) {}

  void write(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(root_ / target);
    if (!zorvi::writeFileBytes((root_ / target / name).string(), bytes)) {
      std::fprintf(stderr, "cannot write the seed %s/%s\n", target.c_str(), name.c_str());
      failed_ = true;
    }
  }
  bool failed() const { return failed_; }

 private:
  fs::path root_;
  bool failed_ = false;
};

void append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

// The content target's input: the mode byte, then the two parts.
Bytes contentInput(uint8_t mode, const Bytes& first, const Bytes& second) {
  // The first part's size goes in two bytes, low byte first (0x1234 becomes 34 12), so that part
  // must stay below 64 KB. The second needs no size: it is whatever follows.
  Bytes input{mode, static_cast<uint8_t>(first.size()), static_cast<uint8_t>(first.size() >> 8)};
  append(input, first);
  append(input, second);
  return input;
}

Bytes inflateInput(size_t capacity, const Bytes& stream) {
  // Three bytes of capacity, low byte first: 24576 (0x6000) becomes 00 60 00.
  Bytes input{static_cast<uint8_t>(capacity), static_cast<uint8_t>(capacity >> 8),
              static_cast<uint8_t>(capacity >> 16)};
  append(input, stream);
  return input;
}

Bytes zlibStream(const Bytes& data, int level, int strategy) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy);
  // deflateBound depends on the settings made by deflateInit2, so it comes after it. A buffer of
  // that size lets the single Z_FINISH call below write the whole stream.
  Bytes stream(deflateBound(&z, data.size()));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = stream.data();
  z.avail_out = static_cast<uInt>(stream.size());
  deflate(&z, Z_FINISH);
  // Cuts the buffer from the upper bound to the bytes really written; total_out has to be read
  // while the stream state is still open.
  stream.resize(z.total_out);
  deflateEnd(&z);
  return stream;
}

// The result refers into `packed`, which must outlive it, or to the static empty bytes when no
// resource has that kind.
const Bytes& packedData(const zorvi::PackedQuiz& packed, zorvi::PackedKind kind) {
  static const Bytes none;
  for (const zorvi::PackedResource& resource : packed.resources) {
    if (resource.kind == kind) return resource.resource.data;
  }
  return none;
}

void writeQuizSeeds(SeedWriter& seeds, const fs::path& toml, const std::vector<Bytes>& players) {
  // Seed names use the stem alone, so examples need distinct file names even when they lie in
  // different subdirectories.
  const std::string name = toml.stem().string();
  Bytes text;
  zorvi::readFileBytes(toml.string(), text);
  seeds.write("lzw_decode", name + "-toml", zorvi::lzwEncode(text.data(), text.size()));

  // Each entry steers zlib to other block contents: level 0 stores the bytes, Z_FIXED keeps to the
  // predefined codes, Z_HUFFMAN_ONLY emits no matches and Z_RLE only matches at distance one.
  const struct { const char* name; int level; int strategy; } kinds[] = {
      {"stored", 0, Z_DEFAULT_STRATEGY}, {"fast", 1, Z_DEFAULT_STRATEGY},
      {"default", 6, Z_DEFAULT_STRATEGY}, {"best", 9, Z_DEFAULT_STRATEGY},
      {"fixed", 6, Z_FIXED}, {"huffman", 6, Z_HUFFMAN_ONLY}, {"rle", 6, Z_RLE}};
  for (const auto& kind : kinds) {
    seeds.write("inflate", name + "-" + kind.name, inflateInput(text.size(), zlibStream(text, kind.level, kind.strategy)));
  }

  zorvi::Diagnostics diagnostics;
  zorvi::QuizDescription description = zorvi::loadQuizDescription(toml.string(), diagnostics);
  // The seeds above need just the file's text, so they exist even for a description that is
  // rejected here.
  if (diagnostics.hasErrors()) {
    std::fprintf(stderr, "%s", zorvi::formatDiagnostics(diagnostics).c_str());
    return;
  }
  zorvi::QuizModel quiz;
  zorvi::fillQuizModel(description, quiz);
  Bytes content, codes;
  zorvi::writeQuizContent(quiz, content);
  zorvi::writeCodeList(quiz, codes);
  seeds.write("lzw_decode", name + "-content", zorvi::lzwEncode(content.data(), content.size()));
  seeds.write("lzw_decode", name + "-codes", zorvi::lzwEncode(codes.data(), codes.size()));
  seeds.write("code_list", name, codes);
  seeds.write("quiz_content", name + "-decoded", contentInput(0, content, codes));
  // Same bytes as the seed before; only the mode byte differs.
  seeds.write("quiz_content", name + "-decoded-scrambled", contentInput(2, content, codes));

  zorvi::PackedQuiz packed;
  zorvi::packQuiz(description, zorvi::contentKey, nullptr, packed, diagnostics);
  if (diagnostics.hasErrors()) {
    std::fprintf(stderr, "%s", zorvi::formatDiagnostics(diagnostics).c_str());
    return;
  }
  seeds.write("quiz_content", name + "-stored",
              contentInput(1, packedData(packed, zorvi::PackedKind::kQuizContent),
                           packedData(packed, zorvi::PackedKind::kCodeList)));
  for (size_t i = 0; i < players.size(); ++i) {
    // Works on a copy, so that every example starts from the player as it was read and not from
    // one packed before.
    Bytes image = players[i];
    std::vector<zorvi::Resource> resources;
    if (zorvi::readResources(image, resources) != zorvi::PeStatus::kOk) continue;
    for (const zorvi::PackedResource& added : packed.resources) {
      zorvi::setResource(resources, added.resource.type, added.resource.name, added.resource.data);
    }
    if (zorvi::writeResources(image, resources) != zorvi::PeStatus::kOk) continue;
    // The number is the player's place in the list, the same as in main's "player" seeds; a
    // skipped player leaves a gap instead of shifting the others.
    seeds.write("pe_resources", name + "-player" + std::to_string(i), image);
  }
}

// A block of literals long enough for the inflater to pair its literal codes (after 8 KB): bytes
// whose frequencies fall off quickly, so that many codes are short.
void writeLongLiteralBlockSeed(SeedWriter& seeds) {
  Bytes data;
  // A fixed start value makes the same seed on every run; the unsigned arithmetic below wraps by
  // definition.
  uint32_t state = 2024;
  while (data.size() < 24 * 1024) {
    state = state * 1103515245 + 12345;
    // Counting trailing zeros makes each value about half as frequent as the one before: bits
    // ending in 100 give 2, hence byte 6. The set bit 0x10000 keeps the argument from being zero,
    // for which the builtin is undefined, and caps the count at 16, so bytes run from 0 to 48.
    data.push_back(static_cast<uint8_t>(__builtin_ctz((state >> 8) | 0x10000) * 3));
  }
  // Z_HUFFMAN_ONLY keeps the repeated bytes as literals; with matches allowed, the block would
  // hold far fewer of them.
  seeds.write("inflate", "long-literal-block", inflateInput(data.size(), zlibStream(data, 6, Z_HUFFMAN_ONLY)));
}

// The image data of a PNG file as one zlib stream, with the size it inflates to.
void writeImageDataSeed(SeedWriter& seeds, const fs::path& png) {
  Bytes file;
  zorvi::readFileBytes(png.string(), file);
  zorvi::PngDecoder decoder;
  // The decoder's image data pointer leads into `file`, so `file` must stay alive and unchanged
  // until the stream has been copied out below.
  if (zorvi::loadFromBytes(decoder, file.data(), static_cast<uint32_t>(file.size())) != zorvi::PngResult::kOk ||
      decoder.firstImageData == nullptr) {
    return;
  }
  const zorvi::PngFormat* format = zorvi::findPngFormat(decoder.colourType, decoder.bitDepth);
  uint32_t capacity = 0;
  // Interlacing is passed in because its passes have rows, and so filter bytes, of their own,
  // which changes the size.
  if (!zorvi::rawImageSize(decoder.width, decoder.height, format->pngBits, decoder.interlace, capacity) ||
      capacity > zorvi::fuzz::kMaxCapacity) {
    return;
  }
  zorvi::ImageDataSource source(decoder.firstImageData, file.data() + file.size());
  Bytes stream;
  for (uint8_t byte; source.nextByte(byte);) stream.push_back(byte);
  seeds.write("inflate", png.stem().string(), inflateInput(capacity, stream));
}

}  // namespace

int main(int argc, char** argv) {
  // The program name, three directories and at least one player make five.
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR EXAMPLES_DIR PNGSUITE_DIR PLAYER_EXE...\n", argv[0]);
    return 2;
  }
  SeedWriter seeds(argv[1]);
  std::vector<Bytes> players;
  // Players are loaded before any quiz is handled, since each quiz is packed into all of them; an
  // unreadable one ends the run at once.
  for (int i = 4; i < argc; ++i) {
    Bytes player;
    if (!zorvi::readFileBytes(argv[i], player)) {
      std::fprintf(stderr, "cannot read the player %s\n", argv[i]);
      return 1;
    }
    // Written before the move below, which gives the bytes away.
    seeds.write("pe_resources", "player" + std::to_string(i - 4), player);
    players.push_back(std::move(player));
  }
  // Examples are searched for in subdirectories too, whereas the PNG suite is read from its top
  // directory only.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(argv[2])) {
    if (entry.path().extension() == ".toml") writeQuizSeeds(seeds, entry.path(), players);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(argv[3])) {
    if (entry.path().extension() == ".png") writeImageDataSeed(seeds, entry.path());
  }
  writeLongLiteralBlockSeed(seeds);
  return seeds.failed() ? 1 : 0;
}
