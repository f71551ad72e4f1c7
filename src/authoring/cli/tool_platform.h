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

// How far a converter may go: its time, its memory, and the size of each file it writes (not
// bounded on Windows, where the time bounds it).
struct ToolLimits {
  int seconds;
  uint64_t memoryBytes;
  uint64_t fileBytes;
};

// Ten minutes of sound or video convert in a few minutes, within a few hundred MB, to a file of
// some 100 MB at most (FluidSynth's WAV of ten minutes).
constexpr ToolLimits kConverterLimits{15 * 60, uint64_t{2} << 30, uint64_t{512} << 20};

// Runs a converter (ffmpeg, ffprobe, fluidsynth) found on the PATH with these arguments, no shell
// between, its output and errors out of sight, within `limits`, and waits for it: its exit code,
// kToolMissing, or -1 when it could not be started, went past a limit or was stopped by an
// interruption (see deferInterrupts); a converter stopped so is ended with all it started.
int runToolWithin(const std::vector<std::string>& arguments, const ToolLimits& limits);

// runToolWithin kConverterLimits.
int runTool(const std::vector<std::string>& arguments);

// From deferInterrupts to restoreInterrupts, Ctrl-C (SIGINT, SIGTERM and SIGHUP; on Windows the
// console's Ctrl-C, Ctrl-Break and close) stops the converter that runs and is noted instead of
// ending zorvi at once, so that the command removes what it made before it ends; interrupted()
// tells whether one came. No converter starts once one has.
void deferInterrupts();
void restoreInterrupts();
bool interrupted();

}  // namespace zorvi
