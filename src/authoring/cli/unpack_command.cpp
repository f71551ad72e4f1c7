#include "authoring/cli/unpack_command.h"

#include <filesystem>

#include "authoring/description/diagnostics.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/files/file_bytes.h"
#include "authoring/packing/quiz_unpacking.h"
#include "core/content/scramble.h"

namespace zorvi {

namespace {

const char kUnpackHelp[] =
    "Usage: zorvi unpack NAME.exe [-o FOLDER]\n"
    "\n"
    "Takes the quiz out of a quiz program made by zorvi: writes its description NAME.toml and its\n"
    "pictures, sounds and videos into FOLDER, so that you can change it and build it again\n"
    "(zorvi build FOLDER/NAME.toml makes the same quiz). Files that exist already are never\n"
    "overwritten.\n"
    "\n"
    "  -o FOLDER  where to write (default: a folder NAME next to NAME.exe)\n"
    "  --help     show this text\n"
    "\n"
    "Exit codes: 0 written, 1 the program holds no quiz or a file cannot be written, 2 wrong usage.\n";

namespace fs = std::filesystem;

}  // namespace

const CommandSyntax kUnpackSyntax = {
    "unpack", "zorvi unpack NAME.exe [-o FOLDER]", "which quiz program?", 1, 1, "the folder to write into",
    kUnpackHelp};

std::string defaultUnpackFolder(const std::string& program) {
  return fs::u8path(program).replace_extension().u8string();
}

int runUnpack(const std::string& program, const std::string& folder, const ToolContext& context) {
  Bytes image;
  if (!readFileBytes(program, image)) return reportError(program, "cannot read the file", context);
  UnpackedQuiz unpacked;
  std::string error;
  if (!unpackQuiz(image, contentKey, unpacked, error)) return reportError(program, error, context);

  const fs::path target = fs::u8path(folder);
  const std::string descriptionName = fs::u8path(program).stem().u8string() + ".toml";
  const std::string description = describeUnpackedQuiz(unpacked, defaultLinkAndFooter());
  std::vector<UnpackedFile> files = std::move(unpacked.files);
  files.push_back({descriptionName, Bytes(description.begin(), description.end())});
  for (const UnpackedFile& file : files) {
    std::error_code failure;
    if (fs::exists(target / fs::u8path(file.name), failure)) {
      return reportError((target / fs::u8path(file.name)).u8string(), "exists already: choose another folder with -o",
                  context);
    }
  }
  std::error_code failure;
  fs::create_directories(target, failure);
  for (const UnpackedFile& file : files) {
    const std::string path = (target / fs::u8path(file.name)).u8string();
    if (!writeFileBytes(path, file.bytes)) return reportError(path, "cannot write the file", context);
  }

  context.out << "Unpacked " << program << " into " << folder << ": " << descriptionName << " ("
              << counted(static_cast<size_t>(unpacked.quiz->questionCount), "question", "questions") << ") and "
              << counted(files.size() - 1, "file", "files") << "\n";
  for (const std::string& note : unpacked.notes) context.out << "  note: " << note << "\n";
  return kExitOk;
}

int unpackCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kUnpackSyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    const std::string& program = parsed.values[0];
    return runUnpack(program, parsed.output.empty() ? defaultUnpackFolder(program) : parsed.output, tool);
  });
}

}  // namespace zorvi
