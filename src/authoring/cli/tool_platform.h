// What differs between zorvi on Linux and zorvi.exe on Windows: the command line's character
// set, the console's, and how a packed quiz program is started (under Wine, or directly).
#pragma once

#include <string>
#include <vector>

namespace zorvi {

// The arguments after the program's name, in UTF-8 (Windows gives them in its own code page).
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Lets the console show the UTF-8 that zorvi writes.
void useUtf8Console();

// Whether programs with windows can be shown here; when not, what to do about it.
bool canShowWindows(std::string& why);

// Runs `program` with `folder` as its working directory (where the player keeps its answers
// file and media files) and waits until it ends. False, with the reason, when it cannot start;
// otherwise `exitCode` is the program's.
bool runPlayer(const std::string& program, const std::string& folder, int& exitCode, std::string& error);

}  // namespace zorvi
