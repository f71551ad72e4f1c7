/*
 * Handles paths dropped on the program instead of a typed command. Each path is resolved to one
 * description, which is checked, then built as a program and as a web page. A path that fails does
 * not stop the ones after it, but it does decide the exit code. The caller is expected to test its
 * arguments with isDroppedPath first.
 */
#include "authoring/cli/without_terminal.h"

#include <filesystem>

#include "authoring/cli/build_command.h"
#include "authoring/cli/check_command.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/cli/html_command.h"
#include "authoring/files/file_bytes.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace fs = std::filesystem;

namespace {

bool isDescription(const fs::path& path) {
  // The extension is compared exactly, capitals included, and a folder named x.toml does not
  // count.
  return path.extension() == ".toml" && fileKindOf(path.u8string()) == FileKind::kRegular;
}

// The description a dropped folder holds: its quiz.toml, or else its only .toml file.
bool descriptionIn(const fs::path& folder, fs::path& description) {
  // runDropped passes the same object as `folder` and `description`, so `folder` must not be read
  // once `description` is assigned.
  if (isDescription(folder / "quiz.toml")) {
    description = folder / "quiz.toml";
    return true;
  }
  std::vector<fs::path> found;
  std::error_code failure;
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and so ends as "not found". Subfolders are not searched.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure)) {
    if (isDescription(entry.path())) found.push_back(entry.path());
  }
  // With two or more .toml files there is no telling which is meant, so none is picked.
  if (found.size() != 1) return false;
  description = found.front();
  return true;
}

int runDroppedDescription(const std::string& description, const ToolContext& context) {
  context.out << tr("Checking {}\n", description);
  if (runCheck(description, context) != kExitOk) {
    context.out << tr("Nothing is written while the description has errors: mend them in {} and drop it here "
                      "again.\n",
                      description);
    return kExitBadInput;
  }
  const int built = runBuild({description, ""}, context);
  // The page is made even when the build failed, so one of the two may be written although the
  // result is an error.
  const int page = runHtml({description, ""}, context);
  if (built != kExitOk || page != kExitOk) return kExitBadInput;
  context.out << tr("Done: {} and {} are next to {}.\n", fs::u8path(defaultOutputPath(description)).filename().u8string(),
                    fs::u8path(defaultPagePath(description)).filename().u8string(), description);
  return kExitOk;
}

}  // namespace

std::string startingExplanation() {
  // Lines of at most 79 characters, which a console window of 80 shows without breaking words.
  return tr("zorvi makes a quiz into one Windows program and one web page for your pupils.\n"
            "\n"
            "To make a quiz: drop its quiz.toml file (or the folder that holds it) on\n"
            "zorvi.exe. zorvi checks it and, when it has no error, writes QUIZ.exe and\n"
            "QUIZ.html next to it.\n"
            "\n"
            "To start a quiz: open a command prompt (cmd) in the folder of zorvi.exe, type\n"
            "  zorvi new MyQuiz --layout pictures     (or list, audio, video)\n"
            "then open MyQuiz\\quiz.toml in Notepad: its comments say what to write.\n"
            "\n"
            "In a command prompt, zorvi --help lists every command.\n");
}

bool isDroppedPath(const std::string& argument) {
  const fs::path path = fs::u8path(argument);
  // Any folder passes here, even one without a description: runDropped is the one to refuse it,
  // with a message of its own.
  return isDescription(path) || fileKindOf(argument) == FileKind::kDirectory;
}

int runDropped(const std::vector<std::string>& paths, const ToolContext& context) {
  int result = kExitOk;
  for (const std::string& path : paths) {
    fs::path description = fs::u8path(path);
    // For a file the && stops at the first test and `description` keeps the dropped path. For a
    // folder, descriptionIn replaces it with the .toml file inside.
    if (fileKindOf(path) == FileKind::kDirectory && !descriptionIn(description, description)) {
      result = reportError(path, tr("this folder holds no quiz.toml: drop the quiz's .toml file itself"), context);
      continue;
    }
    // The result only ever goes from success to failure, so a later good quiz does not hide an
    // earlier bad one.
    if (runDroppedDescription(description.u8string(), context) != kExitOk) result = kExitBadInput;
  }
  return result;
}

}  // namespace zorvi
