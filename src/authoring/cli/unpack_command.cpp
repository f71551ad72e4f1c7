/*
 * Turns a packed quiz program back into an editable description and its media files. The program
 * is read up to a size limit and unpacked in memory, and the description joins the media in one
 * list, so that all names are checked together before the disk is touched. The helpers report
 * their own error and leave its code in the shared `exitCode`, which the caller just returns. The
 * order is fixed: check the names, make the folder, write the files, and take back a new folder
 * when writing fails.
 */
#include "authoring/cli/unpack_command.h"

#include <filesystem>

#include "authoring/description/diagnostics.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/language/translation.h"
#include "authoring/files/file_bytes.h"
#include "authoring/packing/file_packing.h"
#include "authoring/packing/quiz_unpacking.h"
#include "authoring/cli/tool_platform.h"
#include "core/content/scramble.h"

namespace zorvi {

namespace {

constexpr const char* kUnpackHelp = toTranslate(
    "Usage: zorvi unpack NAME.exe [-o FOLDER]\n"
    "\n"
    "Takes the quiz out of a quiz program made by zorvi: writes its description NAME.toml and its\n"
    "pictures, sounds and videos into FOLDER, so that you can change it and build it again\n"
    "(zorvi build FOLDER/NAME.toml makes the same quiz). Nothing is written when any of these\n"
    "names exists already in FOLDER (a file, a folder or a link): files are only ever created new.\n"
    "A program that is not a quiz made by zorvi, or whose resources are damaged, is refused.\n"
    "\n"
    "  -o FOLDER  where to write (default: a folder NAME next to NAME.exe, or NAME_files for a\n"
    "             program whose name has no extension)\n"
    "  --help     show this text\n"
    "\n"
    "Exit codes: 0 written, 1 the program holds no quiz or a file cannot be written, 2 wrong usage.\n");

namespace fs = std::filesystem;

// The player and the most that a quiz carries, with room to spare: anything larger was not made
// by zorvi, and is not read into memory.
constexpr uint64_t kLargestQuizProgram = kMaxQuizFileBytes + 50'000'000;

// The program's bytes; false once the error is reported.
bool readProgram(const std::string& program, Bytes& image, const ToolContext& context, int& exitCode) {
  switch (readFileUpTo(program, kLargestQuizProgram, image)) {
    case ReadResult::kOk: return true;
    // The kind is asked for again so that the message can say what stands at that path.
    case ReadResult::kNotAFile: exitCode = reportError(program, describeFileKind(fileKindOf(program)), context); break;
    case ReadResult::kTooLarge:
      exitCode = reportError(program, tr("is larger than any quiz program that zorvi makes ({} at most)",
                                         megabytes(kLargestQuizProgram)),
                             context);
      break;
    case ReadResult::kFailed: exitCode = reportError(program, tr("cannot read the file"), context); break;
  }
  return false;
}

// Any name that stands in the folder stops unpacking before it writes anything: a file, a folder
// or a link, even one that leads nowhere.
bool namesAreFree(const fs::path& target, const std::vector<UnpackedFile>& files, const ToolContext& context,
                  int& exitCode) {
  for (const UnpackedFile& file : files) {
    // The names inside the quiz are UTF-8. A plain narrow string would be read in the system's
    // code page on Windows and spoil accented names.
    const fs::path path = target / fs::u8path(file.name);
    std::error_code failure;
    // symlink_status looks at the link itself, where fs::status would follow it and call a
    // dangling link missing. In a folder that is not made yet every name comes out as free.
    if (fs::exists(fs::symlink_status(path, failure))) {
      exitCode = reportError(path.u8string(), tr("exists already: choose another folder with -o"), context);
      return false;
    }
  }
  return true;
}

bool makeFolder(const fs::path& target, const ToolContext& context, int& exitCode) {
  const FileKind kind = fileKindOf(target.u8string());
  if (kind == FileKind::kDirectory) return true;
  std::error_code failure;
  // create_directories also makes the missing parents. It runs only for a missing path, and the
  // reason it leaves in `failure` goes into the message below.
  if (kind == FileKind::kMissing && fs::create_directories(target, failure)) return true;
  const std::string why = kind == FileKind::kMissing ? tr("the folder cannot be made: {}", describeSystemError(failure))
                                                     : tr("is not a folder: choose another folder with -o");
  exitCode = reportError(target.u8string(), why, context);
  return false;
}

}  // namespace

// A const at namespace scope is private to its file unless declared extern first, so this
// definition relies on the declaration in the header.
const CommandSyntax kUnpackSyntax = {
    "unpack", toTranslate("zorvi unpack NAME.exe [-o FOLDER]"), toTranslate("which quiz program?"), 1, 1, toTranslate("the folder to write into"),
    kUnpackHelp};

std::string defaultUnpackFolder(const std::string& program) {
  const fs::path path = fs::u8path(program);
  // A program named without an extension would be its own folder.
  if (!path.has_extension()) return program + "_files";
  // Only the last extension goes: games/quiz.v2.exe gives games/quiz.v2. The copy is there because
  // replace_extension changes the path it is called on.
  return fs::path(path).replace_extension().u8string();
}

int runUnpack(const std::string& program, const std::string& folder, const ToolContext& context) {
  int exitCode = kExitBadInput;
  Bytes image;
  if (!readProgram(program, image, context, exitCode)) return exitCode;
  UnpackedQuiz unpacked;
  std::string error;
  // Unlike readProgram, unpackQuiz hands its error back as text, so it is reported here.
  if (!unpackQuiz(image, contentKey, unpacked, error)) return reportError(program, error, context);

  const fs::path target = fs::u8path(folder);
  const std::string descriptionName = fs::u8path(program).stem().u8string() + ".toml";
  // Must come before the files are moved out of `unpacked` on the next line, so that the
  // description is made from the whole quiz.
  const std::string description = describeUnpackedQuiz(unpacked, defaultLinkAndFooter());
  std::vector<UnpackedFile> files = std::move(unpacked.files);
  // The description goes in the same list as the media, so its name is checked too. The final
  // count takes one off for it.
  files.push_back({descriptionName, Bytes(description.begin(), description.end())});
  // Must be noted before makeFolder runs, since afterwards the folder exists in either case.
  const bool folderIsNew = fileKindOf(target.u8string()) == FileKind::kMissing;
  // The order matters: when a name is taken, || stops before makeFolder, and no folder is left
  // behind.
  if (!namesAreFree(target, files, context, exitCode) || !makeFolder(target, context, exitCode)) return exitCode;
  std::vector<NewFile> written;
  for (const UnpackedFile& file : files) {
    // Each entry points into the bytes held by `files`, so that list must stay alive and unchanged
    // until writeNewFiles returns.
    written.push_back({(target / fs::u8path(file.name)).u8string(), file.bytes.data(), file.bytes.size()});
  }
  exitCode = writeNewFiles(written, toTranslate("exists already: choose another folder with -o"), context);
  if (exitCode != kExitOk) {
    // Nothing of the quiz is left half unpacked: the folder goes too when this run made it.
    std::error_code ignored;
    // fs::remove takes a folder only when it is empty, so anything else put there meanwhile is
    // kept. Its error is dropped so that the exit code of the failed write stands.
    if (folderIsNew) fs::remove(target, ignored);
    return exitCode;
  }

  context.out << tr("Unpacked {} into {}: {} ({}) and {}\n", program, folder, descriptionName,
                    trPlural("{} question", "{} questions", static_cast<size_t>(unpacked.quiz->questionCount)),
                    trPlural("{} file", "{} files", files.size() - 1));
  for (const std::string& note : unpacked.notes) context.out << tr("  note: {}\n", note);
  return kExitOk;
}

int unpackCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kUnpackSyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    const std::string& program = parsed.values[0];
    return runUnpack(program, parsed.output.empty() ? defaultUnpackFolder(program) : parsed.output, tool);
  });
}

}  // namespace zorvi
