/*
 * Reads and writes whole files through UTF-8 paths and reports file errors as return values. A
 * read first checks the kind of file, then its size against the limit, and only then opens it and
 * fills a buffer of that size.
 */
#include "authoring/files/file_bytes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace zorvi {

namespace fs = std::filesystem;

FileKind fileKindOf(const std::string& path) {
  std::error_code failure;
  // `failure` is not tested because it may also be set for a missing file; the type alone tells
  // kMissing from kUnreadable.
  const fs::file_status status = fs::status(fs::u8path(path), failure);
  switch (status.type()) {
    case fs::file_type::regular: return FileKind::kRegular;
    case fs::file_type::not_found: return FileKind::kMissing;
    case fs::file_type::directory: return FileKind::kDirectory;
    case fs::file_type::fifo: return FileKind::kFifo;
    case fs::file_type::block:
    case fs::file_type::character: return FileKind::kDevice;
    case fs::file_type::socket: return FileKind::kSocket;
    case fs::file_type::none: return FileKind::kUnreadable;  // the status itself failed
    default: return FileKind::kOther;
  }
}

const char* describeFileKind(FileKind kind) {
  switch (kind) {
    case FileKind::kRegular: return "is a file";
    case FileKind::kMissing: return "does not exist";
    case FileKind::kDirectory: return "is a folder, not a file";
    case FileKind::kFifo: return "is a named pipe (FIFO), not a file";
    case FileKind::kDevice: return "is a device, not a file";
    case FileKind::kSocket: return "is a socket, not a file";
    case FileKind::kOther: return "is not a regular file";
    case FileKind::kUnreadable: return "cannot be read";
  }
  // Reached only by a value outside the enumerators; with no default above, compilers can warn
  // when a new kind lacks its text.
  return "cannot be read";
}

ReadResult readFileUpTo(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes) {
  // Cleared first, so every failing return leaves the buffer empty.
  bytes.clear();
  if (fileKindOf(path) != FileKind::kRegular) return ReadResult::kNotAFile;
  std::error_code failure;
  const uint64_t size = fs::file_size(fs::u8path(path), failure);
  if (failure) return ReadResult::kFailed;
  // A file of exactly `limit` bytes passes. The second test protects the cast below where size_t
  // has 32 bits: a 5 GB file would be cut to a wrong size.
  if (size > limit || size > std::numeric_limits<size_t>::max()) return ReadResult::kTooLarge;
  std::ifstream file(fs::u8path(path), std::ios::binary);
  if (!file) return ReadResult::kFailed;
  bytes.resize(static_cast<size_t>(size));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // An empty file passes with 0 equal to 0; one that grew is read up to its earlier size.
  if (static_cast<uint64_t>(file.gcount()) != size) {
    bytes.clear();  // it shrank while being read
    return ReadResult::kFailed;
  }
  return ReadResult::kOk;
}

bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  return readFileUpTo(path, std::numeric_limits<uint64_t>::max(), bytes) == ReadResult::kOk;
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Opening already empties an existing file, so a write that fails later does not bring the old
  // content back.
  std::ofstream file(fs::u8path(path), std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a full disk may show only here; the state must be
  // tested afterwards.
  file.close();
  return !file.fail();
}

// Uses decimal megabytes: 1572864 bytes give "1.6 MB", not 1.5.
std::string megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

}  // namespace zorvi
