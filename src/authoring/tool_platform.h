// Starting a packed quiz program and waiting for it to end: under Wine on Linux, directly on
// Windows. The only platform-specific part of zorvi.
#pragma once

#include <string>

namespace zorvi {

// Whether programs with windows can be shown here; when not, what to do about it.
bool canShowWindows(std::string& why);

// Runs `program` with `folder` as its working directory (where the player keeps its answers
// file and media files) and waits until it ends. False, with the reason, when it cannot start;
// otherwise `exitCode` is the program's.
bool runPlayer(const std::string& program, const std::string& folder, int& exitCode, std::string& error);

}  // namespace zorvi
