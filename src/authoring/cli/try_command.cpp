/*
 * Prints how a quiz judges a typed answer, or a few slips when no text is given. The command
 * splits its values into description, question and texts; runTry then loads the description,
 * leaves the judging to tryAnswer, and turns its outcome into an output stream and an exit code.
 */
#include "authoring/cli/try_command.h"

#include <cstdint>

#include "authoring/cli/exit_codes.h"
#include "authoring/description/answer_trial.h"
#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

constexpr const char* kTryHelp = toTranslate(
    "Usage: zorvi try QUIZ.toml N [TEXT]\n"
    "\n"
    "Shows how the quiz judges what a player types for question N, as the player would show it\n"
    "beside the answer field (BRAVO, Presque, Trop long, ...) and why.\n"
    "  N       the question, from 1; N.2 for its second answer (with answers = 2)\n"
    "  TEXT    what a player types; without it, zorvi tries a few slips on the answer (a letter\n"
    "          missing, two letters swapped, no accents, ...) so that you see how forgiving it is.\n"
    "          With a list of accepted answers, it says which one gave the verdict.\n"
    "          Put a text with spaces in quotes; after -- a text may start with -.\n"
    "\n"
    "Exit codes: 0 done, 1 the description, the question or the text cannot be used, 2 wrong usage.\n");

}  // namespace

// At least two values are required, which tryCommand relies on when it reads values[0] and
// values[1]; SIZE_MAX leaves the number of further texts open.
const CommandSyntax kTrySyntax = {"try", toTranslate("zorvi try QUIZ.toml N [TEXT]"), toTranslate("which quiz description?"), 2, SIZE_MAX,
                                  nullptr, kTryHelp};

int runTry(const std::string& description, const std::string& choice, const std::vector<std::string>& typed,
           const ToolContext& context) {
  Diagnostics diagnostics;
  const QuizDescription quiz = loadQuizDescription(description, diagnostics);
  // Diagnostics are printed only when there is an error among them; warnings alone do not appear
  // beside the verdict.
  if (diagnostics.hasErrors()) {
    context.err << formatDiagnostics(diagnostics);
    return kExitBadInput;
  }
  std::string said;
  // tryAnswer fills said in each case; the outcome decides whether it is a result for standard
  // output or a complaint for the error stream.
  switch (tryAnswer(quiz, description, choice, typed, said)) {
    case TrialOutcome::kShown:
      context.out << said;
      return kExitOk;
    case TrialOutcome::kNotAChoice:
      context.err << said;
      return kExitUsage;
    case TrialOutcome::kRefused:
      context.err << said;
      return kExitBadInput;
  }
  // Reached only by a value outside the three outcomes, so that each path returns a code.
  return kExitBadInput;
}

int tryCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kTrySyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    // For "quiz.toml 3 bonjour" this holds just "bonjour"; for "quiz.toml 3" it is empty, which
    // asks for the slips.
    const std::vector<std::string> typed(parsed.values.begin() + 2, parsed.values.end());
    return runTry(parsed.values[0], parsed.values[1], typed, tool);
  });
}

}  // namespace zorvi
