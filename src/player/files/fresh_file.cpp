#include "player/files/fresh_file.h"

#include <cstdio>

namespace zorvi {

HANDLE createFreshFile(const char* prefix, const char* suffix, char* name, size_t nameSize) {
  for (int attempt = 1; attempt <= kFreshNameAttempts; ++attempt) {
    const int length = attempt == 1 ? std::snprintf(name, nameSize, "%s%s", prefix, suffix)
                                    : std::snprintf(name, nameSize, "%s-%d%s", prefix, attempt, suffix);
    if (length < 0 || static_cast<size_t>(length) >= nameSize) break;
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    // A taken name (a file, a directory, a link) is passed over; anything else ends the search.
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) break;
  }
  if (nameSize > 0) name[0] = '\0';
  return INVALID_HANDLE_VALUE;
}

bool writeWhole(const ScopedHandle& file, const void* bytes, DWORD size) {
  DWORD written = 0;
  return WriteFile(file.get(), bytes, size, &written, nullptr) != 0 && written == size;
}

}  // namespace zorvi
