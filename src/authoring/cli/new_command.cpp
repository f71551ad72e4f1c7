/*
 * Creates a starter quiz in a folder from files built into the program. A table pairs each layout
 * with its files; newCommand picks the entry that --layout names and writeStarter puts its files
 * on disk. The names are looked at twice: once for the whole set before the first write, and again
 * by writeNewFiles as it creates them. A failure therefore leaves none of the starter's files
 * behind, though a folder made for them stays.
 */
#include "authoring/cli/new_command.h"

#include <filesystem>
#include <iterator>

#include "authoring/cli/exit_codes.h"
#include "authoring/cli/tool_platform.h"
#include "authoring/files/file_bytes.h"
#include "authoring/language/translation.h"
#include "authoring/description/quiz_description.h"

// The starters of src/authoring/cli/starters and the examples' media they use, built into zorvi
// (src/authoring/CMakeLists.txt).
#define ZORVI_STARTER_FILE(symbol)              \
  extern "C" const uint8_t symbol[];           \
  extern "C" const uint64_t symbol##Size;
// Each use declares two symbols, here zorviStarterList and zorviStarterListSize. The array has no
// known bound in this file, so its length can come only from the second one. The C linkage keeps
// the names plain, and they must match the symbols the build defines, or linking fails.
ZORVI_STARTER_FILE(zorviStarterList)
ZORVI_STARTER_FILE(zorviStarterPictures)
ZORVI_STARTER_FILE(zorviStarterAudio)
ZORVI_STARTER_FILE(zorviStarterVideo)
ZORVI_STARTER_FILE(zorviStarterRed)
ZORVI_STARTER_FILE(zorviStarterGreen)
ZORVI_STARTER_FILE(zorviStarterBlue)
ZORVI_STARTER_FILE(zorviStarterOne)
ZORVI_STARTER_FILE(zorviStarterTwo)
ZORVI_STARTER_FILE(zorviStarterThree)
ZORVI_STARTER_FILE(zorviStarterRight)
ZORVI_STARTER_FILE(zorviStarterLeft)
ZORVI_STARTER_FILE(zorviStarterUp)
#undef ZORVI_STARTER_FILE

namespace zorvi {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNewHelp = toTranslate(
    "Usage: zorvi new FOLDER [--layout list|pictures|audio|video]\n"
    "\n"
    "Starts a quiz in FOLDER (made when it does not exist): writes quiz.toml, a quiz of three\n"
    "questions in French with comments that explain each line, and the pictures, sounds or videos\n"
    "that its layout shows, ready to be replaced by yours. zorvi check accepts it as it is and\n"
    "zorvi build makes it into a quiz. Files are only ever created new: nothing is written when\n"
    "one of the names is taken in FOLDER.\n"
    "\n"
    "  --layout NAME  the layout: list (questions with their text, the default), pictures (cards\n"
    "                 with a picture), audio (cards with a sound) or video (cards with a video)\n"
    "  --help         show this text\n"
    "\n"
    "Exit codes: 0 written, 1 a file cannot be written, 2 wrong usage.\n");

// Points at built-in data and owns nothing. The size is a reference, so filling kStarters only
// binds it to the symbol; the number itself is read when writeStarter uses it.
struct StarterFile {
  const char* name;
  const uint8_t* data;
  const uint64_t& size;
};

struct Starter {
  QuizLayout layout;
  std::vector<StarterFile> files;  // the description first
};

// The first entry is the one used when no layout is given, so its place matters. The names are
// those the files get in the author's folder, and each entry needs a "quiz.toml", since the
// closing message of writeStarter sends the author to that name.
const Starter kStarters[] = {
    {QuizLayout::list, {{"quiz.toml", zorviStarterList, zorviStarterListSize}}},
    {QuizLayout::pictures,
     {{"quiz.toml", zorviStarterPictures, zorviStarterPicturesSize},
      {"rouge.png", zorviStarterRed, zorviStarterRedSize},
      {"vert.jpg", zorviStarterGreen, zorviStarterGreenSize},
      {"bleu.gif", zorviStarterBlue, zorviStarterBlueSize}}},
    {QuizLayout::audio,
     {{"quiz.toml", zorviStarterAudio, zorviStarterAudioSize},
      {"un.wav", zorviStarterOne, zorviStarterOneSize},
      {"deux.wav", zorviStarterTwo, zorviStarterTwoSize},
      {"trois.wav", zorviStarterThree, zorviStarterThreeSize}}},
    {QuizLayout::video,
     {{"quiz.toml", zorviStarterVideo, zorviStarterVideoSize},
      {"droite.avi", zorviStarterRight, zorviStarterRightSize},
      {"gauche.avi", zorviStarterLeft, zorviStarterLeftSize},
      {"haut.avi", zorviStarterUp, zorviStarterUpSize}}},
};

// Returns a pointer into kStarters, or null for a name that no entry has. The comparison is exact,
// so a different case or a stray space is not found.
const Starter* starterFor(const std::string& name) {
  // option() gives an empty string when --layout is absent, which means the default.
  if (name.empty()) return &kStarters[0];
  for (const Starter& starter : kStarters) {
    if (name == layoutName(starter.layout)) return &starter;
  }
  return nullptr;
}

// Every name is checked before anything is written, so that a taken one leaves the folder as it was.
bool namesAreFree(const fs::path& folder, const Starter& starter, const ToolContext& context, int& exitCode) {
  for (const StarterFile& file : starter.files) {
    const fs::path path = folder / file.name;
    std::error_code failure;
    // symlink_status looks at the name itself and does not follow a link, so a link whose target
    // is gone still counts as taken. A status that cannot be read counts as free here, and the
    // write then has to deal with that name.
    if (fs::exists(fs::symlink_status(path, failure))) {
      exitCode = reportError(path.u8string(), tr("exists already: zorvi new writes only new files; choose another "
                                                 "folder"),
                             context);
      return false;
    }
  }
  return true;
}

// Makes the folder, checks the names, then writes. The order matters: after a taken name is found,
// nothing has been put in the folder.
int writeStarter(const fs::path& folder, const Starter& starter, const ToolContext& context) {
  std::error_code failure;
  fs::create_directories(folder, failure);
  // create_directories returns false for a folder that was there already, so its result does not
  // tell success from failure. What counts is whether a folder is there now; a plain file of that
  // name ends here.
  if (fileKindOf(folder.u8string()) != FileKind::kDirectory) {
    return reportError(folder.u8string(), tr("the folder cannot be made: {}", describeSystemError(failure)), context);
  }
  int exitCode = kExitOk;
  if (!namesAreFree(folder, starter, context, exitCode)) return exitCode;
  std::vector<NewFile> files;
  std::string written;
  for (const StarterFile& file : starter.files) {
    // Holds a pointer to the built-in bytes, not a copy; they last as long as the program.
    files.push_back({(folder / file.name).u8string(), file.data, file.size});
    // Builds the list for the closing message, with a separator before every name but the first:
    // "quiz.toml, rouge.png, vert.jpg, bleu.gif".
    written += (written.empty() ? "" : ", ") + std::string(file.name);
  }
  // A name can still be taken between the check above and this write, hence the same message for
  // that case.
  exitCode = writeNewFiles(files, toTranslate("exists already: zorvi new writes only new files; choose another folder"),
                           context);
  if (exitCode != kExitOk) return exitCode;
  const std::string description = (folder / "quiz.toml").u8string();
  context.out << tr("Started a quiz in {}: {}\n"
                    "Next:\n"
                    "  1. open {} in a text editor (Notepad, for example) and write your questions;\n"
                    "  2. zorvi check {}   finds the mistakes, with their line and column;\n"
                    "  3. zorvi play {}    shows the quiz as the pupils will see it;\n"
                    "  4. zorvi build {}   writes the quiz program to hand out (zorvi html: the web page).\n"
                    "On Windows, dropping quiz.toml on zorvi.exe checks it and writes both.\n",
                    folder.u8string(), written, description, description, description, description);
  return kExitOk;
}

}  // namespace

// The null is the -o text: this command has no such option and takes its one value option from the
// list at the end.
const CommandSyntax kNewSyntax = {"new",   toTranslate("zorvi new FOLDER [--layout list|pictures|audio|video]"),
                                  toTranslate("which folder?"), 1, 1, nullptr, kNewHelp,
                                  {{"--layout", toTranslate("a layout: list, pictures, audio or video")}}};

int newCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kNewSyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    const std::string layout = parsed.option("--layout");
    const Starter* starter = starterFor(layout);
    // An unknown layout is a usage error, found before the folder is made.
    if (starter == nullptr) {
      tool.err << tr("zorvi new: there is no layout \"{}\": choose list, pictures, audio or video\n", layout);
      return kExitUsage;
    }
    return writeStarter(fs::u8path(parsed.values[0]), *starter, tool);
  });
}

}  // namespace zorvi
