#include "authoring/cli/command_line.h"

#include "authoring/description/diagnostics.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/language/translation.h"

namespace zorvi {

ArgumentsOutcome parseArguments(const std::vector<std::string>& arguments, const CommandSyntax& syntax,
                                CommandArguments& parsed, std::string& error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!option) {
      parsed.values.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      return ArgumentsOutcome::kHelp;
    } else if (argument == "-o" && syntax.output != nullptr) {
      if (i + 1 == arguments.size()) {
        error = tr("-o needs {}", tr(syntax.output));
        return ArgumentsOutcome::kUsageError;
      }
      parsed.output = arguments[++i];
    } else {
      error = tr("unknown option {}", argument);
      return ArgumentsOutcome::kUsageError;
    }
  }
  if (parsed.values.size() < syntax.required) {
    error = (parsed.values.empty() ? tr(syntax.missing) : tr("something is missing")) + " (" + tr(syntax.usage) + ")";
    return ArgumentsOutcome::kUsageError;
  }
  if (parsed.values.size() > syntax.allowed) {
    error = tr("too many arguments, from {} on ({})", parsed.values[syntax.allowed], tr(syntax.usage));
    return ArgumentsOutcome::kUsageError;
  }
  return ArgumentsOutcome::kRun;
}

int reportError(const std::string& file, const std::string& message, const ToolContext& context) {
  context.err << formatDiagnostic(file, {Severity::kError, {}, message}) << "\n";
  return kExitBadInput;
}

int runCommand(const CommandSyntax& syntax, const std::vector<std::string>& arguments, const ToolContext& context,
               const CommandBody& body) {
  CommandArguments parsed;
  std::string error;
  switch (parseArguments(arguments, syntax, parsed, error)) {
    case ArgumentsOutcome::kHelp:
      context.out << tr(syntax.help);
      return kExitOk;
    case ArgumentsOutcome::kUsageError:
      context.err << tr("zorvi {}: {}\n\n", syntax.name, error) << tr(syntax.help);
      return kExitUsage;
    case ArgumentsOutcome::kRun:
      break;
  }
  return body(parsed, context);
}

}  // namespace zorvi
