// zorvi: the authoring tool that packs a quiz description into the Windows quiz player.
#include <algorithm>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "authoring/cli/atelier_command.h"
#include "authoring/cli/build_command.h"
#include "authoring/cli/check_command.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/cli/html_command.h"
#include "authoring/cli/new_command.h"
#include "authoring/cli/picture_command.h"
#include "authoring/cli/play_command.h"
#include "authoring/packing/player_image.h"
#include "authoring/cli/results_command.h"
#include "authoring/cli/scorm_command.h"
#include "authoring/cli/tool_platform.h"
#include "authoring/cli/try_command.h"
#include "authoring/cli/unpack_command.h"
#include "authoring/cli/without_terminal.h"
#include "authoring/language/nearest_name.h"
#include "authoring/language/translation.h"

namespace zorvi {
namespace {

std::string help() {
  // ZORVI_VERSION fills the placeholder of the first message. The usage text is a message of its
  // own and takes no values.
  return tr("zorvi {}: makes a quiz into one Windows program, or one web page, to hand out.\n", ZORVI_VERSION) +
         tr("\n"
            "Usage:\n"
            "  zorvi new FOLDER [--layout L]         start a quiz: a quiz.toml to fill in, with comments\n"
            "  zorvi check QUIZ.toml                 find the mistakes in a quiz description\n"
            "  zorvi build QUIZ.toml [-o NAME.exe]   write the quiz program\n"
            "  zorvi html QUIZ.toml [-o NAME.html]   write the quiz as one web page\n"
            "  zorvi play QUIZ.toml                  build the quiz and open it, to see it as players will\n"
            "  zorvi try QUIZ.toml N [TEXT]          how question N judges what a player types\n"
            "  zorvi results QUIZ.toml PATH...       the class report from the pupils' answers files\n"
            "  zorvi scorm QUIZ.toml [-o NAME.zip]   the quiz as a package for a learning platform (SCORM)\n"
            "  zorvi unpack NAME.exe [-o FOLDER]     take a quiz program apart into a description\n"
            "  zorvi atelier [-o NAME.html]          write l'atelier: the page that makes quizzes in a browser\n"
            "  zorvi picture PICTURE.png [-o X.bmp]  see a PNG picture as the player will show it\n"
            "  zorvi COMMAND --help                  help on one command\n"
            "  zorvi --version                       the version of zorvi\n"
            "\n"
            "Exit codes: 0 done, 1 the quiz or a file cannot be used, 2 wrong usage.\n");
}

// All commands share one signature: they get the arguments after their name and return the exit
// code of the process.
struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& arguments, const ToolContext& context);
};

// Both the lookup in run and the suggestion for a mistyped name read this table, so a new entry is
// runnable and suggested at once. The usage text in help() is separate and has to be extended by
// hand.
const Command kCommands[] = {
    {"atelier", atelierCommand},
    {"build", buildCommand},
    {"check", checkCommand},
    {"html", htmlCommand},
    {"new", newCommand},
    {"picture", pictureCommand},
    {"play", playCommand},
    {"results", resultsCommand},
    {"scorm", scormCommand},
    {"try", tryCommand},
    {"unpack", unpackCommand},
};

// A mistyped command ("chek") may be near a command's name.
const char* nearestCommand(const std::string& typed) {
  // The array takes its size from the table and so grows with it. The names are string literals,
  // which outlive this local array.
  const char* names[std::size(kCommands)];
  for (size_t i = 0; i < std::size(kCommands); ++i) names[i] = kCommands[i].name;
  return nearestName(typed, names);
}

int run(const std::vector<std::string>& arguments) {
  // The player program is built into zorvi as a byte array. It reaches the commands through the
  // context, along with the two output streams.
  const Bytes player(zorviPlayerImage, zorviPlayerImage + zorviPlayerImageSize);
  const ToolContext context{player, std::cout, std::cerr};
  // A console that Windows opened for zorvi closes with it: what zorvi says there stays until a
  // key is pressed.
  if (arguments.empty() && ownsItsConsole()) {
    std::cout << startingExplanation();
    waitForKey(std::cout);
    return kExitUsage;
  }
  if (arguments.empty()) {
    // Help that nobody asked for goes to the error stream with the usage code. Asked for with
    // --help, it goes to standard output and counts as success.
    std::cerr << help();
    return kExitUsage;
  }
  // front() on an empty vector is undefined, so both cases without arguments must have returned
  // before this.
  const std::string& name = arguments.front();
  if (name == "--help" || name == "-h" || name == "help") {
    std::cout << help();
    return kExitOk;
  }
  if (name == "--version") {
    // The three pieces are joined by the compiler, which requires ZORVI_VERSION to be a string
    // literal.
    std::cout << "zorvi " ZORVI_VERSION "\n";
    return kExitOk;
  }
  // Command names are tried before dropped paths, so `zorvi build` runs the command even where a
  // folder named build exists.
  for (const Command& command : kCommands) {
    if (name == command.name) {
      return command.run(std::vector<std::string>(arguments.begin() + 1, arguments.end()), context);
    }
  }
  // Every argument must be a description or a folder. In `chek quiz.toml` the first word is
  // neither, as long as no folder has that name, so the line falls through to the unknown command
  // message instead of being taken for a drop.
  if (std::all_of(arguments.begin(), arguments.end(), isDroppedPath)) {
    const int result = runDropped(arguments, context);
    // From a command prompt the output stays on screen anyway, so the key is awaited only in a
    // console that zorvi owns.
    if (ownsItsConsole()) waitForKey(std::cout);
    return result;
  }
  // A null result means that no command name is near enough to suggest.
  if (const char* meant = nearestCommand(name)) {
    std::cerr << tr("zorvi: there is no command \"{}\": did you mean `{}`?\n\n", name, meant) << help();
  } else {
    std::cerr << tr("zorvi: there is no command \"{}\"\n\n", name) << help();
  }
  return kExitUsage;
}

}  // namespace
}  // namespace zorvi

int main(int argc, char** argv) {
  try {
    zorvi::useUtf8Console();
    // The language must be set before run, because the help and the errors there are translated as
    // they are printed.
    zorvi::useLanguage(zorvi::userLanguage());
    return zorvi::run(zorvi::commandLineArguments(argc, argv));
  } catch (const std::exception& failure) {
    // Only running out of memory or a failing stream gets here; the loaders report their own.
    std::cerr << zorvi::tr("zorvi: the computer ran out of memory, or a file could not be written ({})\n",
                           failure.what());
    return zorvi::kExitBadInput;
  }
}
