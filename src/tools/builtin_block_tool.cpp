// zorvi-builtin-block LINK FOOTER OUTPUT.inc: writes the player's 70-byte built-in block, which
// carries the header link and the footer text, as a C initialiser list.
#include <cstdio>

#include "core/content/content_writer.h"

namespace {

constexpr int kBytesPerLine = 12;

// Writes the bytes as comma-separated hex values and returns false when opening, writing or
// closing the file fails.
bool writeInitialiser(const char* path, const uint8_t* bytes, int count) {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    // The last byte is tested first, so it gets no comma even where a line would break. With 70
    // bytes, i = 11 ends the first line and i = 69 ends the list.
    const char* separator = i + 1 == count ? "\n" : (i + 1) % kBytesPerLine == 0 ? ",\n" : ", ";
    std::fprintf(file, "0x%02X%s", bytes[i], separator);
  }
  bool written = std::ferror(file) == 0;
  // fclose stands first so that the file is closed even after a failed write; it flushes buffered
  // bytes, so it can fail too.
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zorvi-builtin-block LINK FOOTER OUTPUT.inc\n");
    return 2;
  }
  uint8_t block[zorvi::kBuiltInBlockSize];
  zorvi::WriteResult result = zorvi::buildBuiltInBlock(argv[1], argv[2], block);
  if (result != zorvi::WriteResult::kOk) {
    std::fprintf(stderr, "zorvi-builtin-block: link \"%s\" and footer \"%s\" do not fit the %d-byte block: %s\n",
                 argv[1], argv[2], zorvi::kBuiltInBlockSize, zorvi::writeResultText(result));
    return 1;
  }
  if (!writeInitialiser(argv[3], block, zorvi::kBuiltInBlockSize)) {
    std::fprintf(stderr, "zorvi-builtin-block: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
