/*
 * Writes the atelier's page to disk as one command of the tool. atelierCommand gives its arguments
 * to runCommand, which checks them against kAtelierSyntax and passes the parsed output name to
 * runAtelier; that makes the whole page in memory from built-in assets before it writes anything.
 */
#include "authoring/cli/atelier_command.h"

#include "authoring/cli/atelier_page.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

constexpr const char* kAtelierHelp = toTranslate(
    "Usage: zorvi atelier [-o NAME.html]\n"
    "\n"
    "Writes l'atelier: one web page for making a quiz in a browser, on a computer, a tablet or a\n"
    "phone, with the quiz's settings and questions in forms, what zorvi check says beside each\n"
    "field, and the quiz program, the quiz page and the SCORM package that zorvi build, zorvi html\n"
    "and zorvi scorm write, byte for byte. It is one .html file that needs nothing else: no\n"
    "install, no account, no network. Copy it, mail it or put it on a USB stick for a colleague.\n"
    "\n"
    "  -o NAME.html  where to write the page (default: zorvi-atelier.html in the current folder)\n"
    "  --help        show this text\n"
    "\n"
    "Exit codes: 0 written, 1 the page cannot be written, 2 wrong usage.\n");

}  // namespace

// The two zeros let no plain argument through, so `zorvi atelier x` is a usage error; the message
// for a missing argument can be null because none is required.
const CommandSyntax kAtelierSyntax = {
    "atelier", toTranslate("zorvi atelier [-o NAME.html]"), nullptr, 0, 0, toTranslate("the name of the page to write"),
    kAtelierHelp};

int runAtelier(const std::string& output, const ToolContext& context) {
  const std::string name = output.empty() ? "zorvi-atelier.html" : output;
  const std::string page = atelierPage(builtInAtelierAssets(), builtInWebAssets());
  const int exitCode = writeOutput(name, {page}, context);
  // writeOutput has already reported the reason for a failure, so its code is passed on without
  // another message.
  if (exitCode != kExitOk) return exitCode;
  context.out << tr("Wrote l'atelier as the page {} ({}): open it in a browser to make a quiz\n", name,
                    trPlural("{} byte", "{} bytes", page.size()));
  return kExitOk;
}

int atelierCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kAtelierSyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    return runAtelier(parsed.output, tool);
  });
}

}  // namespace zorvi
