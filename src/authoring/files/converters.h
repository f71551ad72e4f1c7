// Programs of their own that convert media (ffmpeg, sox, FluidSynth) or tell what it is (ffprobe), run through `RunTool`, each
// conversion in a scratch folder of its own: zorvi html converts what a browser cannot play, and
// zorvi build the WAV sounds the player cannot.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorvi {

// Runs a program with its arguments and gives its exit code: kNotInstalled when there is no such
// program, as shells say it.
using RunTool = int (*)(const std::vector<std::string>& arguments);
constexpr int kNotInstalled = 127;

struct Converter {
  const char* program;
  const char* package;  // the Debian package that brings it
};

constexpr Converter kFfmpeg{"ffmpeg", "ffmpeg"};
constexpr Converter kFfprobe{"ffprobe", "ffmpeg"};
constexpr Converter kSox{"sox", "sox"};
constexpr Converter kFluidSynth{"fluidsynth", "fluidsynth"};

// "converting it needs ffmpeg, which is not installed (on Debian: apt-get install ffmpeg)".
std::string missingConverter(const Converter& converter);

// Runs the converter; false, with why, when it is not installed or fails.
bool runConverter(const Converter& converter, const std::vector<std::string>& arguments, RunTool run,
                  std::string& error);

// Whether the converter is installed here; false, with what to install.
bool installed(const Converter& converter, RunTool run, std::string& why);

// A folder of its own for one conversion, gone with everything in it when the conversion ends.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool made() const { return !path_.empty(); }
  std::string file(const char* name) const { return (path_ / name).u8string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace zorvi
