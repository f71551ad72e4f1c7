/*
 * Runs outside programs through the caller's RunTool and turns their exit codes into true, or
 * false with a message for the author. A ScratchFolder can hold a conversion's files and removes
 * them when it goes out of scope.
 */
#include "authoring/files/converters.h"

#include <random>
#include <system_error>

#include "authoring/language/translation.h"

namespace zorvi {

namespace fs = std::filesystem;

std::string missingConverter(const Converter& converter) {
  return tr("converting it needs {}, which is not installed (on Debian: apt-get install {})", converter.program,
            converter.package);
}

bool runConverter(const Converter& converter, const std::vector<std::string>& arguments, RunTool run,
                  std::string& error) {
  std::vector<std::string> command{converter.program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const int code = run(command);
  if (code == 0) return true;
  if (code == kNotInstalled) {
    error = missingConverter(converter);
  } else {
    error = tr("{} could not convert it", converter.program);
  }
  return false;
}

bool installed(const Converter& converter, RunTool run, std::string& why) {
  // Any other exit code counts as installed, even a failing one: only whether the program could be
  // started matters here.
  if (run({converter.program, "-version"}) != kNotInstalled) return true;
  why = missingConverter(converter);
  return false;
}

ScratchFolder::ScratchFolder() {
  std::random_device entropy;
  std::error_code failed;
  const fs::path base = fs::temp_directory_path(failed);
  for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
    const fs::path candidate = base / ("zorvi-convert-" + std::to_string(entropy()));
    // create_directory gives false for a folder that already stands there, so one made by another
    // run is never taken over; after sixteen failed attempts path_ stays empty and made() is
    // false.
    if (fs::create_directory(candidate, failed)) path_ = candidate;
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

}  // namespace zorvi
