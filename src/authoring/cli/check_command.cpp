#include "authoring/cli/check_command.h"

#include <algorithm>

#include "authoring/cli/build_command.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/description/quiz_lint.h"

namespace zorvi {

namespace {

const char kCheckHelp[] =
    "Usage: zorvi check QUIZ.toml\n"
    "\n"
    "Reads the quiz description QUIZ.toml as zorvi build does, pictures and sounds included, and\n"
    "reports every problem with its line and column:\n"
    "  error    zorvi build would stop here;\n"
    "  warning  the quiz builds, but will not play as you may expect: a field that the layout or\n"
    "           the reward never shows, a text wider than the label that shows it.\n"
    "Writes no file.\n"
    "\n"
    "Exit codes: 0 no errors (warnings may remain), 1 errors found, 2 wrong usage.\n";

}  // namespace

const CommandSyntax kCheckSyntax = {"check", "zorvi check QUIZ.toml", "which quiz description?", 1, 1, nullptr,
                                    kCheckHelp};

int runCheck(const std::string& path, const ToolContext& context) {
  Diagnostics diagnostics;
  BuiltQuiz built;
  buildQuiz(path, context.player, built, diagnostics);
  lintQuizDescription(built.description, diagnostics);
  context.err << formatDiagnostics(diagnostics);

  const size_t errors = static_cast<size_t>(std::count_if(diagnostics.entries.begin(), diagnostics.entries.end(),
                                                          [](const Diagnostic& d) { return d.severity == Severity::kError; }));
  const size_t warnings = diagnostics.entries.size() - errors;
  if (diagnostics.entries.empty()) {
    context.out << path << ": no problems found (" << counted(built.description.questions.size(), "question", "questions")
                << ", layout " << kLayoutNames[built.description.layout.value] << ")\n";
  } else {
    context.out << path << ": " << counted(errors, "error", "errors") << ", " << counted(warnings, "warning", "warnings") << "\n";
  }
  return errors > 0 ? kExitBadInput : kExitOk;
}

int checkCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kCheckSyntax, arguments, context,
                    [](const CommandArguments& parsed, const ToolContext& tool) { return runCheck(parsed.values[0], tool); });
}

}  // namespace zorvi
