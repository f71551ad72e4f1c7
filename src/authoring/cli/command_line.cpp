/*
 * Holds what the commands share: reading arguments by a CommandSyntax, reporting problems as
 * diagnostics, and writing files. A command enters through runCommand, which prints help and usage
 * errors itself and calls the command's body only when parseArguments returns kRun. The functions
 * that write report their own failures to context.err and return the exit code, so a caller passes
 * on anything other than kExitOk without a second message.
 */
#include "authoring/cli/command_line.h"

#include <filesystem>

#include "authoring/cli/exit_codes.h"
#include "authoring/cli/tool_platform.h"
#include "authoring/description/diagnostics.h"
#include "authoring/files/file_bytes.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

// The result points into syntax.options and is valid only as long as `syntax` is; null means the
// command has no such option.
const ValueOption* valueOption(const CommandSyntax& syntax, const std::string& name) {
  for (const ValueOption& option : syntax.options) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

}  // namespace

std::string CommandArguments::option(const char* name) const {
  // An option that was not given and one given an empty text look the same to the caller.
  const auto found = options.find(name);
  return found == options.end() ? std::string() : found->second;
}

ArgumentsOutcome parseArguments(const std::vector<std::string>& arguments, const CommandSyntax& syntax,
                                CommandArguments& parsed, std::string& error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" is a value, and so is everything after "--": in `-- -quiz.toml` the second word
    // names a file although it begins with a dash.
    const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!option) {
      parsed.values.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      // Returns at once, so help is given even when values are missing, since those are counted
      // after the loop; a wrong option earlier on the line is still reported first.
      return ArgumentsOutcome::kHelp;
    } else if (argument == "-o" && syntax.output != nullptr) {
      if (i + 1 == arguments.size()) {
        error = tr("-o needs {}", tr(syntax.output));
        return ArgumentsOutcome::kUsageError;
      }
      // Takes the next word whatever it looks like and steps over it, so that it is not read again
      // as a value; when -o is repeated, the last one counts.
      parsed.output = arguments[++i];
    } else if (const ValueOption* named = valueOption(syntax, argument)) {
      if (i + 1 == arguments.size()) {
        error = tr("{} needs {}", argument, tr(named->needs));
        return ArgumentsOutcome::kUsageError;
      }
      parsed.options[argument] = arguments[++i];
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
    // values[allowed] is the first value too many: with one allowed and "a b c" given, the message
    // names b. The size test above makes the index valid.
    error = tr("too many arguments, from {} on ({})", parsed.values[syntax.allowed], tr(syntax.usage));
    return ArgumentsOutcome::kUsageError;
  }
  return ArgumentsOutcome::kRun;
}

int reportError(const std::string& file, const std::string& message, const ToolContext& context) {
  context.err << formatDiagnostic(file, {Severity::kError, {}, message}) << "\n";
  return kExitBadInput;
}

int reportUnwritable(const std::string& file, const std::error_code& failure, const ToolContext& context) {
  // The folder is looked at before the system's own error, because a missing folder is something
  // the author can put right. A bare name such as "quiz.exe" has an empty parent path and skips
  // this.
  const std::filesystem::path folder = std::filesystem::u8path(file).parent_path();
  if (!folder.empty()) {
    const FileKind kind = fileKindOf(folder.u8string());
    if (kind == FileKind::kMissing) {
      return reportError(file, tr("cannot write the file: the folder {} does not exist; make it first, or choose "
                                  "another place with -o",
                                  folder.u8string()),
                         context);
    }
    if (kind != FileKind::kDirectory) {
      return reportError(file, tr("cannot write the file: {} is not a folder", folder.u8string()), context);
    }
  }
  // An empty `failure` means that no system reason is known, as when writeNewFiles calls this.
  if (!failure) return reportError(file, tr("cannot write the file"), context);
  return reportError(file, tr("cannot write the file: {}", describeSystemError(failure)), context);
}

bool isNoInput(const std::string& output, const std::vector<std::string>& inputs, const ToolContext& context,
               int& exitCode) {
  for (const std::string& input : inputs) {
    std::error_code failure;
    // Compares the files themselves, not their names, so another spelling of the path or a link to
    // the same file is caught. The result is false when the output does not exist yet, so
    // `failure` needs no look.
    if (std::filesystem::equivalent(std::filesystem::u8path(output), std::filesystem::u8path(input), failure)) {
      exitCode = reportError(output, tr("this is {}, which the command reads: choose another name with -o", input),
                             context);
      return false;
    }
  }
  return true;
}

int writeNewFiles(const std::vector<NewFile>& files, const char* existsMessage, const ToolContext& context) {
  for (size_t i = 0; i < files.size(); ++i) {
    const NewFileResult result = writeNewFile(files[i].path, files[i].bytes, files[i].size);
    if (result == NewFileResult::kWritten) continue;
    // Either all the files are written or none stays: when the third fails, the first two are
    // removed. The failing path itself is left alone, since with kExists it holds a file that was
    // there before.
    for (size_t written = 0; written < i; ++written) {
      std::error_code ignored;
      std::filesystem::remove(std::filesystem::u8path(files[written].path), ignored);
    }
    return result == NewFileResult::kExists ? reportError(files[i].path, tr(existsMessage), context)
                                            : reportUnwritable(files[i].path, {}, context);
  }
  return kExitOk;
}

std::string_view asPiece(const std::vector<uint8_t>& bytes) {
  // A view, not a copy: it must not outlive `bytes`, nor be used after the vector has changed.
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

int writeOutput(const std::string& output, const std::vector<std::string_view>& pieces, const ToolContext& context) {
  const std::error_code failure = replaceFile(output, pieces);
  return failure ? reportUnwritable(output, failure, context) : kExitOk;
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
      // The same help text as above, but on err and after the message, so that a script reading
      // the command's output does not take it for a result.
      context.err << tr("zorvi {}: {}\n\n", syntax.name, error) << tr(syntax.help);
      return kExitUsage;
    case ArgumentsOutcome::kRun:
      break;
  }
  return body(parsed, context);
}

}  // namespace zorvi
