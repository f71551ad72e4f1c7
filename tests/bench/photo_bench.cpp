// Usage: zorvi_photo_bench [Google Benchmark flags] PHOTO.jpg
// Fitting a phone photo to its card as zorvi build does (decode, area averaging, the card's JPEG)
// against decoding the same file with libjpeg-turbo: the djpeg program, and its library in this
// process with djpeg's defaults.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>  // before jpeglib.h, which needs FILE and size_t
#include <jpeglib.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "authoring/pictures/picture_decoding.h"
#include "authoring/pictures/picture_fitting.h"
#include "comparison_table.h"

// POSIX leaves this declaration to the program. posix_spawn gets it so that djpeg runs with this
// process's environment.
extern char** environ;

namespace zorvi::bench {
namespace {

// The one Photo lives in main and the benchmarks hold its address, so it must outlast
// RunSpecifiedBenchmarks.
struct Photo {
  std::string path;
  Bytes file;
  std::vector<uint8_t> rows;  // room for libjpeg's RGB rows
};

void fitWithZorvi(benchmark::State& state, Photo* photo) {
  for (auto _ : state) {
    PreparedPicture prepared;
    const std::string problem = preparePicture(photo->file, PictureFormat::kJpeg, 260, prepared);
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    benchmark::DoNotOptimize(prepared.file.data());
  }
}

// zorvi's decoding alone (stb_image and the checks around it), without the fitting.
void decodeWithZorvi(benchmark::State& state, Photo* photo) {
  for (auto _ : state) {
    DecodedPicture decoded;
    const std::string problem = decodePicture(photo->file, PictureFormat::kJpeg, decoded);
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    benchmark::DoNotOptimize(decoded.rgba.get());
  }
}

bool decodeWithLibjpeg(Photo& photo) {
  jpeg_decompress_struct decoder{};
  jpeg_error_mgr errors{};
  decoder.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, photo.file.data(), static_cast<unsigned long>(photo.file.size()));
  const bool header = jpeg_read_header(&decoder, TRUE) == JPEG_HEADER_OK;
  if (header) {
    // Set after jpeg_read_header, which picks a default colour space, and before
    // jpeg_start_decompress, which fixes the output. With RGB, the 3 bytes a pixel below hold for
    // grey files too.
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    // output_width is known once decompression has started. A 4000 x 3000 photo gives a stride of
    // 12000 and 36000000 bytes of rows. main's own decode has already sized the vector, so the
    // timed ones reuse its memory.
    const size_t stride = 3 * static_cast<size_t>(decoder.output_width);
    photo.rows.resize(stride * decoder.output_height);
    // jpeg_read_scanlines advances output_scanline, which both places the next row and ends the
    // loop. jpeg_finish_decompress needs every row to have been read.
    while (decoder.output_scanline < decoder.output_height) {
      JSAMPROW row = photo.rows.data() + stride * decoder.output_scanline;
      jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
  }
  jpeg_destroy_decompress(&decoder);
  return header;
}

void decodeWithLibjpegBenchmark(benchmark::State& state, Photo* photo) {
  for (auto _ : state) {
    if (!decodeWithLibjpeg(*photo)) state.SkipWithError("libjpeg cannot read the photo");
    benchmark::DoNotOptimize(photo->rows.data());
  }
}

// The djpeg program, started and waited for, its PPM output thrown away.
void decodeWithDjpeg(benchmark::State& state, Photo* photo) {
  // posix_spawn takes pointers to non-const char, hence strings with data() instead of literals.
  // It does not search PATH, so the program is named by its full path.
  std::string program = "/usr/bin/djpeg", outfile = "-outfile", null = "/dev/null";
  char* arguments[] = {program.data(), outfile.data(), null.data(), photo->path.data(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    // waitpid runs only if the child was started. A status other than 0 covers both a failing exit
    // code and death by a signal.
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments, environ) != 0 ||
        waitpid(child, &status, 0) != child || status != 0) {
      state.SkipWithError("djpeg failed");
    }
  }
}

}  // namespace
}  // namespace zorvi::bench

int main(int argc, char** argv) {
  using namespace zorvi::bench;
  // Initialize takes its own flags out of argv, so the count is checked after it: 2 means the
  // program's name and the photo.
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " [benchmark flags] PHOTO.jpg\n";
    return 2;
  }
  Photo photo{argv[1], {}, {}};
  std::ifstream in(photo.path, std::ios::binary);
  photo.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (photo.file.empty() || !decodeWithLibjpeg(photo)) {
    std::cerr << photo.path << ": not a JPEG that libjpeg reads\n";
    return 1;
  }
  benchmark::RegisterBenchmark("photo/fit/zorvi", fitWithZorvi, &photo)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("photo/decode/zorvi", decodeWithZorvi, &photo)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("photo/decode/libjpeg", decodeWithLibjpegBenchmark, &photo)
      ->Unit(benchmark::kMillisecond);
  // The work happens in a child process, which this process's CPU time leaves out, so the wall
  // clock is used.
  benchmark::RegisterBenchmark("photo/decode/djpeg", decodeWithDjpeg, &photo)->UseRealTime()->Unit(benchmark::kMillisecond);
  // The fit does more than djpeg, whose time covers decoding alone. The labels are fixed text and
  // hold for a 4000 x 3000 photo.
  const std::vector<Comparison> comparisons = {
      {"fit a 4000 x 3000 JPEG to its card", "photo/fit/zorvi", "photo/decode/djpeg", "djpeg", 1.5},
      {"fit a 4000 x 3000 JPEG to its card", "photo/fit/zorvi", "photo/decode/libjpeg", "libjpeg-turbo", 0},
      {"decode it alone (stb_image)", "photo/decode/zorvi", "photo/decode/djpeg", "djpeg", 0},
  };
  ComparisonTable table;
  benchmark::RunSpecifiedBenchmarks(&table);
  table.print(std::cout, comparisons);
  benchmark::Shutdown();
  return 0;
}
