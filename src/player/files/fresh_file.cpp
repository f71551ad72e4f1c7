#include "player/files/fresh_file.h"

#include <cstdint>
#include <cstdio>

namespace zorvi {

namespace {

// A taken name (a file, a directory, a link) is passed over; anything else ends the search.
bool nameTaken(DWORD error) {
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

// Eight hexadecimal digits that another run, or another try of this one, does not repeat: the
// clock's finest count, the process and the try, mixed (splitmix64's finaliser).
uint32_t unrepeatedNumber(int attempt) {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  uint64_t mixed = static_cast<uint64_t>(counter.QuadPart) ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^
                   static_cast<uint64_t>(attempt);
  mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9u;
  mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebu;
  return static_cast<uint32_t>(mixed ^ (mixed >> 31));
}

int triedName(const char* prefix, const char* suffix, int attempt, char* name, size_t nameSize) {
  if (attempt == 1) return std::snprintf(name, nameSize, "%s%s", prefix, suffix);
  if (attempt <= kFreshNameAttempts) return std::snprintf(name, nameSize, "%s-%d%s", prefix, attempt, suffix);
  return std::snprintf(name, nameSize, "%s-%08lx%s", prefix, static_cast<unsigned long>(unrepeatedNumber(attempt)),
                       suffix);
}

}  // namespace

HANDLE createFreshFile(const char* prefix, const char* suffix, char* name, size_t nameSize) {
  for (int attempt = 1; attempt <= kFreshNameAttempts + kUnrepeatedNameAttempts; ++attempt) {
    const int length = triedName(prefix, suffix, attempt, name, nameSize);
    if (length < 0 || static_cast<size_t>(length) >= nameSize) break;
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    if (!nameTaken(GetLastError())) break;
  }
  if (nameSize > 0) name[0] = '\0';
  return INVALID_HANDLE_VALUE;
}

bool writeWhole(const ScopedHandle& file, const void* bytes, DWORD size) {
  DWORD written = 0;
  return WriteFile(file.get(), bytes, size, &written, nullptr) != 0 && written == size;
}

}  // namespace zorvi
