/*
 * Builds a quiz into a folder of its own under the system's temporary folder, opens it and removes
 * the folder afterwards. runPlay asks first whether windows can be shown, then uses runBuild and
 * runPlayer in turn, keeping the outcome in one variable so that the removal is reached on each
 * path after the folder is made.
 */
#include "authoring/cli/play_command.h"

#include <filesystem>
#include <random>

#include "authoring/cli/build_command.h"
#include "authoring/description/diagnostics.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/language/translation.h"
#include "authoring/cli/tool_platform.h"

namespace zorvi {

namespace {

constexpr const char* kPlayHelp = toTranslate(
    "Usage: zorvi play QUIZ.toml\n"
    "\n"
    "Builds the quiz into a temporary folder and opens it, as a player would see it (under Wine on\n"
    "Linux). Close its window to come back; the temporary folder, with the answers typed while\n"
    "playing, is removed then. Nothing is written next to QUIZ.toml.\n"
    "\n"
    "Exit codes: 0 played, 1 the description cannot be used or the quiz cannot be opened, 2 wrong usage.\n");

namespace fs = std::filesystem;

// A new, empty folder of its own under the system's temporary folder.
bool makeTemporaryFolder(fs::path& folder) {
  std::error_code failure;
  const fs::path base = fs::temp_directory_path(failure);
  if (failure) return false;
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    folder = base / ("zorvi-play-" + std::to_string(random()));
    // create_directory returns false for a name that exists, so true means this call made the
    // folder and it is not shared. A taken name leads to another random one, up to 100 times.
    if (fs::create_directory(folder, failure)) return true;
  }
  return false;
}

}  // namespace

const CommandSyntax kPlaySyntax = {"play", toTranslate("zorvi play QUIZ.toml"), toTranslate("which quiz description?"), 1, 1, nullptr, kPlayHelp};

int runPlay(const std::string& description, const ToolContext& context) {
  std::string why;
  if (!canShowWindows(why)) return reportError(description, why, context);
  fs::path folder;
  if (!makeTemporaryFolder(folder)) {
    return reportError(description, tr("cannot make a temporary folder to build into"), context);
  }
  // filename() drops the description's folder: "cours/capitales.toml" becomes "capitales.exe" in
  // the temporary folder.
  const fs::path program = folder / fs::u8path(description).filename().replace_extension(".exe");

  // From here to remove_all there must be no return, or the folder would stay behind.
  int result = runBuild({description, program.u8string()}, context);
  if (result == kExitOk) {
    // Flushed so that the line is visible while the quiz is open.
    context.out << tr("Opening the quiz; close its window to come back.\n") << std::flush;
    int exitCode = 0;
    std::string error;
    if (!runPlayer(program.u8string(), folder.u8string(), exitCode, error)) {
      result = reportError(description, error, context);
    } else if (exitCode != 0) {
      // Told but not passed on: a quiz that ends with code 3 still leaves the command's result at
      // kExitOk.
      context.out << tr("The quiz program ended with code {}.\n", exitCode);
    }
  }
  std::error_code failure;
  // With an error code given, a file that cannot be removed throws nothing, and the result stays
  // what it was.
  fs::remove_all(folder, failure);
  return result;
}

int playCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kPlaySyntax, arguments, context,
                    [](const CommandArguments& parsed, const ToolContext& tool) { return runPlay(parsed.values[0], tool); });
}

}  // namespace zorvi
