// Reading and replacing whole files on Windows.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "authoring/files/file_bytes.h"

namespace zorvi {

namespace {

// Turns the codes that have a portable meaning into generic ones, which describeSystemError
// compares with; the rest keep their Windows number. It must run before another system call
// replaces the thread's last error.
std::error_code lastError() {
  const DWORD error = GetLastError();
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
    return std::make_error_code(std::errc::no_space_on_device);
  }
  if (error == ERROR_ACCESS_DENIED) return std::make_error_code(std::errc::permission_denied);
  if (error == ERROR_PATH_NOT_FOUND) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (error == ERROR_WRITE_PROTECT) return std::make_error_code(std::errc::read_only_file_system);
  return {static_cast<int>(error), std::system_category()};
}

// At most this much per call of ReadFile or WriteFile, whose counts are 32 bits.
constexpr size_t kLargestTransfer = size_t{1} << 30;

std::error_code writeWhole(HANDLE file, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    DWORD count = 0;
    // A 2.5 GiB piece goes out in three calls, of 1, 1 and 0.5 GiB; uncut, a length past 32 bits
    // would be truncated by the cast.
    const DWORD wanted = static_cast<DWORD>(std::min(bytes.size() - done, kLargestTransfer));
    if (!WriteFile(file, bytes.data() + done, wanted, &count, nullptr)) {
      return lastError();
    }
    // A success that wrote nothing would otherwise repeat forever.
    if (count == 0) return std::make_error_code(std::errc::no_space_on_device);
    done += count;
  }
  return {};
}

}  // namespace

ReadResult readFileUpTo(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const std::wstring name = std::filesystem::u8path(path).wstring();
  // Opened first and then looked at, so that what is read is what was checked.
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Opening a folder this way is refused with access denied, so that error counts as not a file;
    // a file the user may not open gives the same result.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_ACCESS_DENIED
               ? ReadResult::kNotAFile
               : ReadResult::kFailed;
  }
  ReadResult result = ReadResult::kOk;
  LARGE_INTEGER size;
  if (GetFileType(file) != FILE_TYPE_DISK) {
    result = ReadResult::kNotAFile;
  } else if (!GetFileSizeEx(file, &size)) {
    result = ReadResult::kFailed;
  } else if (static_cast<uint64_t>(size.QuadPart) > limit ||
             static_cast<uint64_t>(size.QuadPart) > std::numeric_limits<size_t>::max()) {
    result = ReadResult::kTooLarge;
  } else {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    for (size_t done = 0; done < bytes.size();) {
      DWORD count = 0;
      const DWORD wanted = static_cast<DWORD>(std::min(bytes.size() - done, kLargestTransfer));
      // At the end of the file ReadFile succeeds with a count of zero, so without that test a file
      // that became shorter would loop forever.
      if (!ReadFile(file, bytes.data() + done, wanted, &count, nullptr) || count == 0) {
        bytes.clear();  // it shrank while being read
        result = ReadResult::kFailed;
        break;
      }
      done += count;
    }
  }
  CloseHandle(file);
  return result;
}

std::error_code replaceFile(const std::string& path, const std::vector<std::string_view>& pieces) {
  const std::wstring name = std::filesystem::u8path(path).wstring();
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::make_error_code(std::errc::is_a_directory);
  }
  // A new name, past any that a run cut short left behind.
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // CREATE_NEW fails when the name exists, so two writers never share a temporary file; only that
  // failure moves on to the next number, and others end the attempt at once. The name extends the
  // target's, which keeps both in one folder for the rename.
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = name + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) + L".tmp";
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return lastError();
  }
  if (file == INVALID_HANDLE_VALUE) return lastError();
  std::error_code failure;
  for (size_t i = 0; i < pieces.size() && !failure; ++i) failure = writeWhole(file, pieces[i]);
  // Flushed before the rename, so that the name is never given to contents still waiting in the
  // cache.
  if (!failure && !FlushFileBuffers(file)) failure = lastError();
  // Closed whether or not writing succeeded, and before the move and the delete: the handle shares
  // nothing, so both would fail while it is open. An earlier failure is kept rather than
  // overwritten.
  if (!CloseHandle(file) && !failure) failure = lastError();
  // A link at the name is replaced by the file, its target untouched.
  if (!failure && !MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    failure = lastError();
  }
  if (failure) DeleteFileW(temporary.c_str());
  return failure;
}

}  // namespace zorvi
