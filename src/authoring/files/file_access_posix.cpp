// Reading and replacing whole files on Linux and the like.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>

#include "authoring/files/file_bytes.h"

namespace zorvi {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Reads `size` bytes, or fails when the file ends sooner.
bool readWhole(int file, uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t count = read(file, bytes + done, size - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

std::error_code writeWhole(int file, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(file, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return lastError();
    if (count == 0) return std::make_error_code(std::errc::no_space_on_device);
    done += static_cast<size_t>(count);
  }
  return {};
}

// What a file made now gets: read and write for whom the umask allows.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReadResult readFileUpTo(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Opened first and then looked at, so that what is read is what was checked; without blocking,
  // so that a FIFO put in the file's place never holds the open.
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::kNotAFile : ReadResult::kFailed;
  struct stat status;
  ReadResult result = ReadResult::kOk;
  if (fstat(file, &status) != 0) {
    result = ReadResult::kFailed;
  } else if (!S_ISREG(status.st_mode)) {
    result = ReadResult::kNotAFile;
  } else if (static_cast<uint64_t>(status.st_size) > limit ||
             static_cast<uint64_t>(status.st_size) > std::numeric_limits<size_t>::max()) {
    result = ReadResult::kTooLarge;
  } else if (fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK) != 0) {
    result = ReadResult::kFailed;
  } else {
    bytes.resize(static_cast<size_t>(status.st_size));
    if (!readWhole(file, bytes.data(), bytes.size())) {
      bytes.clear();  // it shrank while being read
      result = ReadResult::kFailed;
    }
  }
  close(file);
  return result;
}

std::error_code replaceFile(const std::string& path, const std::vector<std::string_view>& pieces) {
  struct stat existing;
  const bool exists = lstat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
    return std::make_error_code(std::errc::invalid_argument);
  }
  const std::filesystem::path target = std::filesystem::u8path(path);
  std::string temporary = (target.parent_path() / ("." + target.filename().u8string() + ".XXXXXX")).u8string();
  const int file = mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) return lastError();
  // A file replaced keeps its permissions; a link is replaced by the file, its target untouched.
  const mode_t mode = exists && S_ISREG(existing.st_mode) ? existing.st_mode & 07777 : newFileMode();
  std::error_code failure;
  for (size_t i = 0; i < pieces.size() && !failure; ++i) failure = writeWhole(file, pieces[i]);
  if (!failure && fchmod(file, mode) != 0) failure = lastError();
  if (!failure && fsync(file) != 0) failure = lastError();
  if (close(file) != 0 && !failure) failure = lastError();
  if (!failure && rename(temporary.c_str(), path.c_str()) != 0) failure = lastError();
  if (failure) unlink(temporary.c_str());
  return failure;
}

}  // namespace zorvi
