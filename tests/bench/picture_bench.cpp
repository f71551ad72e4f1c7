// The inflater and the PNG decoder on large pictures, against zlib and libpng.
#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "bench_cases.h"
#include "core/pictures/inflater.h"
#include "core/pictures/png_chunks.h"
#include "core/pictures/png_decoder.h"
#include "core/pictures/png_format.h"

namespace zorvi::bench {
namespace {

using Bytes = std::vector<uint8_t>;

// One picture with everything its benchmarks need prepared outside the timed loops.
struct Picture {
  std::string name;
  Bytes file;
  // Points into `file`, so `file` must not be changed or reallocated once prepare() has run.
  const uint8_t* firstImageData = nullptr;
  Bytes imageData;  // the IDAT payloads in one piece, for zlib
  Bytes raw;        // room for the inflated image data
  DibFormat format{};
  Bytes pixels;     // room for the DIB pixels
};

// A file that cannot be opened leaves the fail bit set, so neither good() nor eof() holds and the
// result is false. An empty file gives true with no bytes.
bool readFile(const std::filesystem::path& path, Bytes& bytes) {
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.good() || in.eof();
}

// Runs the decoder once to learn the sizes of the inflated data and of the DIB, so that the timed
// loops write into buffers that already have room. Each step works on what the one before left in
// `decoder`.
bool prepare(Picture& picture) {
  PngDecoder decoder;
  if (loadFromBytes(decoder, picture.file.data(), static_cast<uint32_t>(picture.file.size())) != PngResult::kOk ||
      inflate(decoder) != PngResult::kOk || describeDib(decoder, picture.format) != PngResult::kOk) {
    return false;
  }
  picture.firstImageData = decoder.firstImageData;
  picture.raw.resize(decoder.raw.size());
  picture.pixels.resize(picture.format.imageSize);
  bool written = writeDibPixels(decoder, picture.pixels.data(), picture.format.stride) == PngResult::kOk;
  // Joins the payload bytes from the first image data to the end of the file, because uncompress()
  // and libdeflate need the zlib stream in one piece.
  ImageDataSource source(picture.firstImageData, picture.file.data() + picture.file.size());
  for (uint8_t byte; source.nextByte(byte);) picture.imageData.push_back(byte);
  return written;
}

void inflateWithZorvi(benchmark::State& state, Picture* picture) {
  const uint8_t* fileEnd = picture->file.data() + picture->file.size();
  for (auto _ : state) {
    // Reading moves a source along, so each round starts a new one. Unlike the zlib and libdeflate
    // loops, this one also pays for stepping from chunk to chunk.
    ImageDataSource source(picture->firstImageData, fileEnd);
    size_t produced = 0;
    InflateResult result = inflateImageData(source, picture->raw.data(), picture->raw.size(), produced);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}

void inflateWithZlib(benchmark::State& state, Picture* picture) {
  for (auto _ : state) {
    // uncompress() takes the room from `length` and replaces it with the number of bytes written,
    // so it is set again for each round.
    uLongf length = picture->raw.size();
    int result = uncompress(picture->raw.data(), &length, picture->imageData.data(), picture->imageData.size());
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}

// Each step runs only while `result` is still kOk, so the first failure is what the caller gets,
// and `format` is read only after describeDib() has filled it. `pixels` needs as much room as
// `picture.pixels`.
PngResult decodeWithZorvi(const Picture& picture, uint8_t* pixels) {
  PngDecoder decoder;
  PngResult result = loadFromBytes(decoder, picture.file.data(), static_cast<uint32_t>(picture.file.size()));
  DibFormat format;
  if (result == PngResult::kOk) result = inflate(decoder);
  if (result == PngResult::kOk) result = describeDib(decoder, format);
  if (result == PngResult::kOk) result = writeDibPixels(decoder, pixels, format.stride);
  return result;
}

struct MemoryReader {
  const uint8_t* next;
  const uint8_t* end;
};

void readFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // png_error() does not return: it jumps to the setjmp() in decodeWithLibpng(), so the copy below
  // runs only when `length` bytes are left.
  if (static_cast<size_t>(reader->end - reader->next) < length) png_error(png, "read past the end");
  std::memcpy(data, reader->next, length);
  reader->next += length;
}

// libpng with its defaults (CRCs and Adler-32 checked), giving the same DIB rows: B, G, R (and A),
// 8 bits a sample, top-down rows of the DIB's stride.
bool decodeWithLibpng(const Picture& picture, uint8_t* pixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  // setjmp() gives 0 on the first pass; a libpng error during the read jumps back here with
  // another value, and the picture counts as not decoded.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  MemoryReader reader{picture.file.data(), picture.file.data() + picture.file.size()};
  png_set_read_fn(png, &reader, readFromMemory);
  png_read_info(png, info);
  png_set_bgr(png);
  png_set_strip_16(png);
  // Has to follow the choice of transformations, so that libpng's row layout takes them in.
  png_read_update_info(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  rows.resize(height);
  // Rows lie a stride apart, not a row's bytes apart: 5 pixels of B, G, R are 15 bytes but take
  // 16, as DIB rows end on a multiple of four.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + size_t{y} * picture.format.stride;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void inflateWithLibdeflate(benchmark::State& state, Picture* picture) {
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    size_t produced = 0;
    // Given a place for the count, libdeflate accepts output shorter than `raw`; with null it
    // would demand an exact fill.
    libdeflate_result result = libdeflate_zlib_decompress(decompressor, picture->imageData.data(),
                                                          picture->imageData.size(), picture->raw.data(),
                                                          picture->raw.size(), &produced);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  libdeflate_free_decompressor(decompressor);
}

void decodeBenchmark(benchmark::State& state, Picture* picture, bool zorvi) {
  Bytes pixels(picture->pixels.size());
  for (auto _ : state) {
    bool decoded = zorvi ? decodeWithZorvi(*picture, pixels.data()) == PngResult::kOk
                         : decodeWithLibpng(*picture, pixels.data());
    benchmark::DoNotOptimize(decoded);
    benchmark::ClobberMemory();
  }
}

// Both decoders must give the same pixels before their times mean anything.
bool decodersAgree(const Picture& picture) {
  // Both buffers start as zeros, so row padding that neither decoder writes compares equal.
  Bytes ours(picture.pixels.size());
  Bytes theirs(picture.pixels.size());
  return decodeWithZorvi(picture, ours.data()) == PngResult::kOk && decodeWithLibpng(picture, theirs.data()) &&
         ours == theirs;
}

// A deque, because emplace_back() leaves references to earlier elements valid, and the registered
// benchmarks keep Picture pointers. It has namespace scope because the benchmarks run after the
// function that registers them has returned.
std::deque<Picture> pictures;

// The goals: inflate within 1.3 × libdeflate, decode no slower than libpng; the framings that
// cost most per byte within 1.5 × libpng.
constexpr double kInflateGoal = 1.3;
constexpr double kDecodeGoal = 1.0;
constexpr double kFramingDecodeGoal = 1.5;
// The picture whose framings are benchmarked too.
constexpr char kFramedPicture[] = "photo-1024x768-level6";

bool addPicture(NamedPng named, double decodeGoal, std::vector<Comparison>& inflates,
                std::vector<Comparison>& decodes) {
  Picture& picture = pictures.emplace_back();
  picture.name = std::move(named.name);
  picture.file = std::move(named.file);
  // prepare() comes first, since decodersAgree() takes its buffer sizes and the stride from what
  // prepare() fills in. On failure nothing is registered for this picture.
  if (!prepare(picture) || !decodersAgree(picture)) {
    std::cerr << picture.name << ": the decoders cannot read it alike\n";
    return false;
  }
  const std::string inflate = "inflate/" + picture.name;
  const std::string decode = "png/" + picture.name;
  // The Comparison entries below repeat these names, so a renamed benchmark has to change in both
  // places.
  benchmark::RegisterBenchmark((inflate + "/zorvi").c_str(), inflateWithZorvi, &picture);
  benchmark::RegisterBenchmark((inflate + "/zlib").c_str(), inflateWithZlib, &picture);
  benchmark::RegisterBenchmark((inflate + "/libdeflate").c_str(), inflateWithLibdeflate, &picture);
  benchmark::RegisterBenchmark((decode + "/zorvi").c_str(), decodeBenchmark, &picture, true);
  benchmark::RegisterBenchmark((decode + "/libpng").c_str(), decodeBenchmark, &picture, false);
  inflates.push_back({"inflate " + picture.name, inflate + "/zorvi", inflate + "/libdeflate", "libdeflate",
                      kInflateGoal});
  inflates.push_back({"", inflate + "/zorvi", inflate + "/zlib", "zlib", 0});
  decodes.push_back({"PNG to DIB " + picture.name, decode + "/zorvi", decode + "/libpng", "libpng", decodeGoal});
  return true;
}

}  // namespace

// On failure `comparisons` is left untouched, but the benchmarks of the pictures added before stay
// registered.
bool addPictureBenchmarks(const std::string& folder, std::vector<Comparison>& comparisons) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  }
  // A directory is listed in no set order; sorting keeps the order of the benchmarks the same from
  // run to run.
  std::sort(files.begin(), files.end());
  std::vector<NamedPng> framed;
  std::vector<Comparison> inflates;
  std::vector<Comparison> decodes;
  for (const std::filesystem::path& path : files) {
    NamedPng named{path.stem().string(), {}};
    if (!readFile(path, named.file)) {
      std::cerr << path << ": cannot be read\n";
      return false;
    }
    // Made before the call below moves the name and the bytes out of `named`. If the folder lacks
    // this picture, `framed` stays empty.
    if (named.name == kFramedPicture) framed = flushedPictures(named);
    if (!addPicture(std::move(named), kDecodeGoal, inflates, decodes)) return false;
  }
  for (NamedPng& named : framed) {
    if (!addPicture(std::move(named), kFramingDecodeGoal, inflates, decodes)) return false;
  }
  for (NamedPng& named : flatPictures()) {
    if (!addPicture(std::move(named), kDecodeGoal, inflates, decodes)) return false;
  }
  comparisons.insert(comparisons.end(), inflates.begin(), inflates.end());
  comparisons.insert(comparisons.end(), decodes.begin(), decodes.end());
  return true;
}

}  // namespace zorvi::bench
