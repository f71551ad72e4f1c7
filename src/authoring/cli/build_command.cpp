#include "authoring/cli/build_command.h"

#include <filesystem>

#include "authoring/cli/exit_codes.h"
#include "authoring/description/cp1252.h"
#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"
#include "authoring/files/file_bytes.h"
#include "authoring/packing/player_block.h"
#include "authoring/packing/quiz_build.h"
#include "authoring/packing/quiz_packing.h"

namespace zorvi {

namespace {

const char kBuildHelp[] =
    "Usage: zorvi build QUIZ.toml [-o NAME.exe]\n"
    "\n"
    "Checks the quiz description QUIZ.toml and writes a copy of the quiz player with the quiz\n"
    "inside: one .exe to hand out. File names in the description are relative to its folder.\n"
    "\n"
    "Pictures may be JPEG, PNG, GIF or BMP, of any size. One larger than its card is stored fitted\n"
    "to the card, and a photo stored on its side is turned upright; a JPEG stays a JPEG, other\n"
    "pictures become PNG. zorvi build lists what it stored for each picture and sound. The pictures\n"
    "and media of a quiz may come to 100 MB at most.\n"
    "\n"
    "  -o NAME.exe  where to write the player (default: QUIZ.exe next to QUIZ.toml)\n"
    "  --help       show this text\n"
    "\n"
    "Exit codes: 0 written, 1 the description or a file cannot be used, 2 wrong usage.\n";

// What one packed resource holds, for the author.
std::string describePacked(const PackedResource& packed) {
  const std::string size = std::to_string(packed.resource.data.size()) + " bytes";
  switch (packed.kind) {
    case PackedKind::kQuizContent:
      return "  quiz texts: " + size + " (" + std::to_string(packed.plainSize) + " before compression)\n";
    case PackedKind::kCodeList:
      return "  codes: " + size + " (" + std::to_string(packed.plainSize) + " before compression)\n";
    case PackedKind::kPicture:
    case PackedKind::kRewardPicture:
    case PackedKind::kMedia:
      break;
  }
  const char* role = packed.kind == PackedKind::kPicture         ? "picture"
                     : packed.kind == PackedKind::kRewardPicture ? "reward picture"
                                                                 : "media";
  return "  question " + std::to_string(packed.question) + " " + role + ": " + packed.file + " (" + packed.format +
         ", " + size + ")\n";
}

void reportSummary(const BuildRequest& request, const QuizDescription& description, const PackedQuiz& packed,
                   size_t fileSize, std::ostream& out) {
  out << "Packed " << request.description << " into " << request.output << " (" << fileSize << " bytes):\n";
  out << "  " << counted(description.questions.size(), "question", "questions") << ", "
      << counted(description.codes.size(), "code", "codes") << ", "
      << counted(packed.count(PackedKind::kPicture), "picture", "pictures") << ", "
      << counted(packed.count(PackedKind::kRewardPicture), "reward picture", "reward pictures") << ", "
      << counted(packed.count(PackedKind::kMedia), "media file", "media files") << "\n";
  out << "  layout " << layoutName(description.layout.value) << ", reward "
      << rewardModeName(description.rewardMode.value) << ", "
      << (description.scramble.value ? "scrambled" : "not scrambled") << "\n";
  LinkAndFooter own;
  if (packed.hasBuiltInBlock && readLinkAndFooter(packed.builtInBlock, kBuiltInBlockSize, own)) {
    out << "  link " << cp1252ToUtf8(own.link) << ", footer \"" << cp1252ToUtf8(own.footer) << "\"\n";
  }
  for (const PackedResource& resource : packed.resources) out << describePacked(resource);
}

}  // namespace

const CommandSyntax kBuildSyntax = {
    "build", "zorvi build QUIZ.toml [-o NAME.exe]", "which quiz description?", 1, 1, "the name of the .exe to write",
    kBuildHelp};

std::string defaultOutputPath(const std::string& description) {
  return std::filesystem::u8path(description).replace_extension(".exe").u8string();
}

int runBuild(const BuildRequest& request, const ToolContext& context) {
  std::ostream& err = context.err;
  Diagnostics diagnostics;
  BuiltQuiz built;
  buildQuiz(request.description, context.player, built, diagnostics);
  err << formatDiagnostics(diagnostics);
  if (diagnostics.hasErrors()) return kExitBadInput;

  BuildRequest named = request;
  if (named.output.empty()) named.output = defaultOutputPath(request.description);
  if (!writeFileBytes(named.output, built.image)) return reportError(named.output, "cannot write the file", context);
  reportSummary(named, built.description, built.packed, built.image.size(), context.out);
  return kExitOk;
}

int buildCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kBuildSyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    return runBuild({parsed.values[0], parsed.output}, tool);
  });
}

}  // namespace zorvi
