// What differs between zorvi on Linux and zorvi.exe on Windows: the user's language, the command
// line's character set, the console's, creating a file only new, how a packed quiz program is started (under
// Wine, or directly), and how the converters of media for pages are run.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "authoring/language/translation.h"

namespace zorvi {

// The language of the user: on Linux the locale's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); on
// Windows the same variables when one is set, and the user's interface language otherwise.
Language userLanguage();

// The arguments after the program's name, in UTF-8 (Windows gives them in its own code page).
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Lets the console show the UTF-8 that zorvi writes.
void useUtf8Console();

// Whether zorvi has a console window of its own, which closes with it: one that Windows opened
// for a double-click or for files dropped on zorvi.exe, with no command prompt behind it.
bool ownsItsConsole();

// Says to press a key, and waits for one.
void waitForKey(std::ostream& out);

// Whether programs with windows can be shown here; when not, what to do about it.
bool canShowWindows(std::string& why);

enum class NewFileResult { kWritten, kExists, kFailed };

// Creates the file only when its name is free, never through a link that stands there, and
// writes it whole; a file it could not finish is removed again.
NewFileResult writeNewFile(const std::string& path, const uint8_t* bytes, size_t size);

// Runs `program` with `folder` as its working directory (where the player keeps its answers
// file and media files) and waits until it ends. False, with the reason, when it cannot start;
// otherwise `exitCode` is the program's.
bool runPlayer(const std::string& program, const std::string& folder, int& exitCode, std::string& error);

// What runTool gives for a program that is not installed.
constexpr int kToolMissing = 127;

// Runs a converter (ffmpeg, fluidsynth) found on the PATH with these arguments, no shell between,
// its output and errors out of sight, and waits for it: its exit code, kToolMissing, or -1 when
// it could not be started or did not end by itself.
int runTool(const std::vector<std::string>& arguments);

}  // namespace zorvi
