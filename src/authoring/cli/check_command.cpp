/*
 * Makes the quiz in memory as a build does, then turns what was found into a printed list, a
 * summary and an exit code. runCheck lets the packing, the lint, the page media check and the
 * SCORM note add in turn to one Diagnostics. buildQuiz must come first, because the others read
 * the description and the packed files it leaves in `built`.
 */
#include "authoring/cli/check_command.h"

#include <algorithm>

#include "authoring/cli/exit_codes.h"
#include "authoring/scorm/scorm_package.h"
#include "authoring/language/translation.h"
#include "authoring/cli/tool_platform.h"
#include "authoring/description/quiz_lint.h"
#include "authoring/html/page_quiz.h"
#include "authoring/packing/quiz_build.h"

namespace zorvi {

namespace {

constexpr const char* kCheckHelp = toTranslate(
    "Usage: zorvi check QUIZ.toml\n"
    "\n"
    "Reads the quiz description QUIZ.toml as zorvi build does, pictures and sounds included, and\n"
    "reports every problem with its line and column:\n"
    "  error    zorvi build would stop here;\n"
    "  warning  the quiz builds, but will not play as you may expect: a field that the layout or\n"
    "           the reward never shows, a text wider than the label that shows it; or media that\n"
    "           zorvi html could not put into a page here (a converter is missing).\n"
    "Writes no file.\n"
    "\n"
    "Exit codes: 0 no errors (warnings may remain), 1 errors found, 2 wrong usage.\n");

}  // namespace

const CommandSyntax kCheckSyntax = {"check", toTranslate("zorvi check QUIZ.toml"), toTranslate("which quiz description?"), 1, 1, nullptr,
                                    kCheckHelp};

int runCheck(const std::string& path, const ToolContext& context) {
  Diagnostics diagnostics;
  BuiltQuiz built;
  buildQuiz(path, context.player, runTool, built, diagnostics);
  // This and the media check run even when buildQuiz has found errors, so that one run shows the
  // author as much as it can.
  lintQuizDescription(built.description, diagnostics);
  checkPageMedia(built.description, built.packed, runTool, diagnostics);
  // The note on SCORM progress waits until the quiz has no errors. It is added as a warning with
  // an empty position, so it never changes the exit code.
  if (!diagnostics.hasErrors()) {
    const std::string progress = scormProgressNote(built.description, ScormVersion::k12);
    if (!progress.empty()) diagnostics.warning({}, progress);
  }
  context.err << formatDiagnostics(diagnostics);

  const size_t errors = static_cast<size_t>(std::count_if(diagnostics.entries.begin(), diagnostics.entries.end(),
                                                          [](const Diagnostic& d) { return d.severity == Severity::kError; }));
  // Whatever is not an error counts as a warning: five entries with two errors are reported as 2
  // errors and 3 warnings.
  const size_t warnings = diagnostics.entries.size() - errors;
  // Tests for entries, not errors: a single warning already leads to the line with the counts,
  // though the command still returns kExitOk.
  if (diagnostics.entries.empty()) {
    context.out << tr("{}: no problems found ({}, layout {})\n", path,
                      trPlural("{} question", "{} questions", built.description.questions.size()),
                      layoutName(built.description.layout.value));
  } else {
    context.out << tr("{}: {}, {}\n", path, trPlural("{} error", "{} errors", errors),
                      trPlural("{} warning", "{} warnings", warnings));
  }
  return errors > 0 ? kExitBadInput : kExitOk;
}

int checkCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kCheckSyntax, arguments, context,
                    [](const CommandArguments& parsed, const ToolContext& tool) { return runCheck(parsed.values[0], tool); });
}

}  // namespace zorvi
