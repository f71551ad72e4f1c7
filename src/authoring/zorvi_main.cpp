// zorvi: the authoring tool that packs a quiz description into the Windows quiz player.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "authoring/build_command.h"
#include "authoring/exit_codes.h"
#include "authoring/player_image.h"

namespace zorvi {
namespace {

const char kHelp[] =
    "zorvi " ZORVI_VERSION ": packs a quiz into a Windows quiz player.\n"
    "\n"
    "Usage:\n"
    "  zorvi build QUIZ.toml [-o NAME.exe]   write the player with the quiz inside\n"
    "  zorvi COMMAND --help                  help on one command\n"
    "  zorvi --version                       the version of zorvi\n"
    "\n"
    "Exit codes: 0 done, 1 the quiz or a file cannot be used, 2 wrong usage.\n";

int run(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    std::cerr << kHelp;
    return kExitUsage;
  }
  const std::string& command = arguments.front();
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kHelp;
    return kExitOk;
  }
  if (command == "--version") {
    std::cout << "zorvi " ZORVI_VERSION "\n";
    return kExitOk;
  }
  if (command == "build") {
    const Bytes player(zorviPlayerImage, zorviPlayerImage + zorviPlayerImageSize);
    return buildCommand(rest, player, std::cout, std::cerr);
  }
  std::cerr << "zorvi: unknown command \"" << command << "\"\n\n" << kHelp;
  return kExitUsage;
}

}  // namespace
}  // namespace zorvi

int main(int argc, char** argv) {
  try {
    return zorvi::run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& failure) {
    // Only running out of memory or a failing stream gets here; the loaders report their own.
    std::cerr << "zorvi: " << failure.what() << "\n";
    return zorvi::kExitBadInput;
  }
}
