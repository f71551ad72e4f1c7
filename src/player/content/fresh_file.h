// Files the player writes for itself (the answers' temporary file, the media files): always
// created new, so that a file or link of the same name that was there before is never written
// through, and a run deletes only what it created.
#pragma once

#include <windows.h>

#include <cstddef>

namespace zorvi {

// A file handle owned by one scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { close(); }

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  void reset(HANDLE handle) {
    close();
    handle_ = handle;
  }
  // False when closing fails, which may mean the last bytes never reached the file.
  bool close() {
    if (!valid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Tried names: prefix + suffix, then prefix + "-2" + suffix up to prefix + "-9" + suffix.
constexpr int kFreshNameAttempts = 9;

// Creates a new file for writing, without sharing, under the first of the tried names that is
// free, and puts that name into `name`. Fails (an invalid handle, an empty name) when every name
// is taken or the folder refuses a new file.
HANDLE createFreshFile(const char* prefix, const char* suffix, char* name, size_t nameSize);

// Writes all of `bytes`; false if any of it failed.
bool writeWhole(const FileHandle& file, const void* bytes, DWORD size);

}  // namespace zorvi
