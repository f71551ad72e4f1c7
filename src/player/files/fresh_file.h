// Files the player writes for itself (the answers' temporary file, the media files): always
// created new, so that a file or link of the same name that was there before is never written
// through, and a run deletes only what it created.
#pragma once

#include <windows.h>

#include <cstddef>

#include "player/scoped_win.h"

namespace zorvi {

// Tried names: prefix + suffix, then prefix + "-2" + suffix up to prefix + "-9" + suffix, then
// names no run repeats (prefix + "-" + eight hexadecimal digits + suffix), so that files left by
// killed runs, which hold the first names, never stop a save or a play.
constexpr int kFreshNameAttempts = 9;
constexpr int kUnrepeatedNameAttempts = 8;

// Creates a new file for writing, without sharing, under the first of the tried names that is
// free, and puts that name into `name`. Fails (an invalid handle, an empty name, the error in
// GetLastError) when every name is taken or the folder refuses a new file.
HANDLE createFreshFile(const char* prefix, const char* suffix, char* name, size_t nameSize);

// Writes all of `bytes`; false if any of it failed.
bool writeWhole(const ScopedHandle& file, const void* bytes, DWORD size);

}  // namespace zorvi
