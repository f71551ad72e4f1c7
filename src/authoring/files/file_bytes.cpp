/*
 * Tells what a path names, words that and system errors for messages, and reads or writes whole
 * files. The reading and writing go to readFileUpTo and replaceFile, which each platform
 * implements in its own way; the functions here only reduce their results to true or false.
 */
#include "authoring/files/file_bytes.h"

#include <cstdio>
#include <filesystem>
#include <limits>

#include "authoring/language/translation.h"

namespace zorvi {

namespace fs = std::filesystem;

FileKind fileKindOf(const std::string& path) {
  std::error_code failure;
  // The error_code overload does not throw; a failure other than a missing name gives the type
  // none, so `failure` itself need not be looked at.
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

std::string describeFileKind(FileKind kind) {
  switch (kind) {
    case FileKind::kRegular: return tr("is a file");
    case FileKind::kMissing: return tr("does not exist");
    case FileKind::kDirectory: return tr("is a folder, not a file");
    case FileKind::kFifo: return tr("is a named pipe (FIFO), not a file");
    case FileKind::kDevice: return tr("is a device, not a file");
    case FileKind::kSocket: return tr("is a socket, not a file");
    case FileKind::kOther: return tr("is not a regular file");
    case FileKind::kUnreadable: return tr("cannot be read");
  }
  return tr("cannot be read");
}

std::string describeSystemError(const std::error_code& failure) {
  if (failure == std::errc::permission_denied || failure == std::errc::operation_not_permitted) {
    return tr("permission denied");
  }
  // replaceFile makes its own new file, so when a write reports this, a folder is what is missing.
  if (failure == std::errc::no_such_file_or_directory) return tr("a folder on the way does not exist");
  if (failure == std::errc::not_a_directory) return tr("a part of the path is a file, not a folder");
  if (failure == std::errc::no_space_on_device) return tr("the disk is full");
  if (failure == std::errc::read_only_file_system) return tr("the disk is read-only");
  if (failure == std::errc::file_exists) return tr("the name is taken");
  return failure.message();
}

bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  return readFileUpTo(path, std::numeric_limits<uint64_t>::max(), bytes) == ReadResult::kOk;
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // replaceFile returns an error_code, which is true when it holds a failure, hence the negation.
  return !replaceFile(path, {std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())});
}

std::string megabytes(uint64_t bytes) {
  // Rounded to the nearest tenth of a million bytes: 1,153,449,999 gives 11534 tenths, "1153.4
  // MB", and anything under 50,000 gives "0.0 MB".
  const uint64_t tenths = (bytes + 50'000) / 100'000;
  return tr("{}.{} MB", tenths / 10, tenths % 10);
}

}  // namespace zorvi
