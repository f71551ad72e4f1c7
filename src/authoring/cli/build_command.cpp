/*
 * Packs a quiz description into a program file and tells the author what went in. buildCommand
 * reads the arguments through runCommand and calls runBuild, which has buildQuiz make the image in
 * memory, prints the diagnostics, settles the output name, refuses one that is an input, writes
 * the image and lastly prints the summary. The output file is not touched until the interrupt, the
 * errors and the input names have been checked, and the summary appears only once it is written.
 */
#include "authoring/cli/build_command.h"

#include <filesystem>

#include "authoring/cli/exit_codes.h"
#include "authoring/cli/tool_platform.h"
#include "core/text/cp1252.h"
#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"
#include "authoring/files/file_bytes.h"
#include "authoring/language/translation.h"
#include "authoring/packing/player_block.h"
#include "authoring/packing/quiz_build.h"
#include "authoring/language/translation.h"
#include "authoring/packing/quiz_packing.h"

namespace zorvi {

namespace {

constexpr const char* kBuildHelp = toTranslate(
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
    "Exit codes: 0 written, 1 the description or a file cannot be used, 2 wrong usage.\n");

// What one packed resource holds, for the author.
std::string describePacked(const PackedResource& packed) {
  const std::string size = trPlural("{} byte", "{} bytes", packed.resource.data.size());
  // The text kinds return from inside the switch; pictures and media break out to share the line
  // below. There is no default, so a compiler that checks enum switches can point here when a
  // PackedKind is added.
  switch (packed.kind) {
    case PackedKind::kQuizContent:
      return tr("  quiz texts: {} ({} before compression)\n", size, packed.plainSize);
    case PackedKind::kCodeList:
      return tr("  codes: {} ({} before compression)\n", size, packed.plainSize);
    case PackedKind::kAnswerLists:
      return tr("  other accepted answers: {} bytes ({} before compression)\n", packed.resource.data.size(),
                packed.plainSize);
    case PackedKind::kPicture:
    case PackedKind::kRewardPicture:
    case PackedKind::kMedia:
      break;
  }
  // Chooses among whole lines instead of putting a word into a shared one, so each can be
  // translated on its own; toTranslate marks them here and tr translates the chosen one.
  const char* line = packed.kind == PackedKind::kPicture ? toTranslate("  question {} picture: {} ({}, {})\n")
                     : packed.kind == PackedKind::kRewardPicture
                         ? toTranslate("  question {} reward picture: {} ({}, {})\n")
                         : toTranslate("  question {} media: {} ({}, {})\n");
  return tr(line, packed.question, packed.file, packed.format, size);
}

// `request` must already carry the settled output name, as the copy in runBuild does: an empty one
// would be printed as it is.
void reportSummary(const BuildRequest& request, const QuizDescription& description, const PackedQuiz& packed,
                   size_t fileSize, std::ostream& out) {
  out << tr("Packed {} into {} ({}):\n", request.description, request.output,
            trPlural("{} byte", "{} bytes", fileSize));
  out << "  " << trPlural("{} question", "{} questions", description.questions.size()) << ", "
      << trPlural("{} code", "{} codes", description.codes.size()) << ", "
      << trPlural("{} picture", "{} pictures", packed.count(PackedKind::kPicture)) << ", "
      << trPlural("{} reward picture", "{} reward pictures", packed.count(PackedKind::kRewardPicture)) << ", "
      << trPlural("{} media file", "{} media files", packed.count(PackedKind::kMedia)) << "\n";
  const char* settings = description.scramble.value ? toTranslate("  layout {}, reward {}, scrambled\n")
                                                     : toTranslate("  layout {}, reward {}, not scrambled\n");
  out << tr(settings, layoutName(description.layout.value), rewardModeName(description.rewardMode.value));
  LinkAndFooter own;
  // The && keeps the block from being read when the quiz has none; the line is also left out when
  // the block cannot be read.
  if (packed.hasBuiltInBlock && readLinkAndFooter(packed.builtInBlock, kBuiltInBlockSize, own)) {
    // The block's texts are in Windows-1252, while the tool prints UTF-8.
    out << tr("  link {}, footer \"{}\"\n", cp1252ToUtf8(own.link), cp1252ToUtf8(own.footer));
  }
  for (const PackedResource& resource : packed.resources) out << describePacked(resource);
}

}  // namespace

// One argument is required and no more than one allowed, which is what lets buildCommand use
// parsed.values[0] without a test.
const CommandSyntax kBuildSyntax = {
    "build", toTranslate("zorvi build QUIZ.toml [-o NAME.exe]"), toTranslate("which quiz description?"), 1, 1, toTranslate("the name of the .exe to write"),
    kBuildHelp};

std::string defaultOutputPath(const std::string& description) {
  // Only the last extension is replaced: "cours/capitales.v2.toml" gives "cours/capitales.v2.exe",
  // and a name without any gets .exe added.
  return std::filesystem::u8path(description).replace_extension(".exe").u8string();
}

int runBuild(const BuildRequest& request, const ToolContext& context) {
  std::ostream& err = context.err;
  Diagnostics diagnostics;
  BuiltQuiz built;
  // Ctrl-C while a compressed sound is converted stops the converter and ends the command here,
  // once its scratch folder is gone.
  deferInterrupts();
  buildQuiz(request.description, context.player, runTool, built, diagnostics);
  restoreInterrupts();
  // Tested before the diagnostics are printed, so a stopped build reports only that it was
  // stopped.
  if (interrupted()) {
    err << tr("zorvi build: stopped; the program is not written\n");
    return kExitInterrupted;
  }
  // Printed before the test for errors, so that warnings are shown for a quiz that builds too.
  err << formatDiagnostics(diagnostics);
  if (diagnostics.hasErrors()) return kExitBadInput;

  // The request is const and may have no output name, so the default goes into a copy that the
  // checks, the writing and the summary all use.
  BuildRequest named = request;
  if (named.output.empty()) named.output = defaultOutputPath(request.description);
  std::vector<std::string> inputs = filesNamedIn(built.description);
  // The description is an input like the files it names: without this line, `-o capitales.toml`
  // could replace the author's own text with the program.
  inputs.push_back(request.description);
  int exitCode = kExitOk;
  // isNoInput sets exitCode only when it refuses the name, and has then reported why.
  if (!isNoInput(named.output, inputs, context, exitCode)) return exitCode;
  // asPiece only views the image, so `built` has to stay alive and unchanged until the write is
  // over.
  exitCode = writeOutput(named.output, {asPiece(built.image)}, context);
  if (exitCode != kExitOk) return exitCode;
  reportSummary(named, built.description, built.packed, built.image.size(), context.out);
  return kExitOk;
}

int buildCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kBuildSyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    return runBuild({parsed.values[0], parsed.output}, tool);
  });
}

}  // namespace zorvi
