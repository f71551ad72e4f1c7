// The command line of each zorvi command: its syntax, help and usage errors, in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string_view>
#include <system_error>
#include <string>
#include <vector>

#include "authoring/files/bytes.h"

namespace zorvi {

// What every command is given besides its arguments.
struct ToolContext {
  const Bytes& player;  // the player inside zorvi
  std::ostream& out;
  std::ostream& err;
};

// An option of one command that takes a value, besides -o: "--csv FILE".
struct ValueOption {
  const char* name;   // "--csv"
  const char* needs;  // what its value names: "the CSV file to write"
};

// Its texts are English, marked toTranslate(), and shown through tr().
struct CommandSyntax {
  const char* name;      // "build"
  const char* usage;     // "zorvi build QUIZ.toml [-o NAME.exe]"
  const char* missing;   // asked when the first argument is missing: "which quiz description?"
  size_t required;       // arguments that must be given
  size_t allowed;        // arguments that may be given
  const char* output;    // what -o names ("the .exe to write"); null when the command has no -o
  const char* help;      // the text of --help
  std::vector<ValueOption> options = {};
};

struct CommandArguments {
  std::vector<std::string> values;  // in order; after "--" even those that start with '-'
  std::string output;               // -o, empty when not given
  std::map<std::string, std::string> options;  // the value options given, by name

  std::string option(const char* name) const;  // empty when not given
};

enum class ArgumentsOutcome { kRun, kHelp, kUsageError };

// Reads the arguments that follow the command's name; a usage error comes with its message.
ArgumentsOutcome parseArguments(const std::vector<std::string>& arguments, const CommandSyntax& syntax,
                                CommandArguments& parsed, std::string& error);

using CommandBody = std::function<int(const CommandArguments&, const ToolContext&)>;

// Tells the author about a file that cannot be used ("FILE: error: message"); returns kExitBadInput.
int reportError(const std::string& file, const std::string& message, const ToolContext& context);

// The same for a file that could not be written, naming the folder when it is that folder which
// does not exist (a mistyped -o), else why; returns kExitBadInput.
int reportUnwritable(const std::string& file, const std::error_code& failure, const ToolContext& context);

// Refuses an output that is one of the command's inputs (the same file, by whatever name or link):
// writing it would destroy what it is made from. True when `output` is none of them.
bool isNoInput(const std::string& output, const std::vector<std::string>& inputs, const ToolContext& context,
               int& exitCode);

struct NewFile {
  std::string path;
  const uint8_t* bytes;
  size_t size;
};

// Writes each file new (writeNewFile). When one cannot be written (a full disk), those written
// before it are removed again and the file is reported, with `existsMessage` for a name taken
// meanwhile; kExitOk or kExitBadInput.
int writeNewFiles(const std::vector<NewFile>& files, const char* existsMessage, const ToolContext& context);

// Writes a command's output whole, in pieces, in place of the old file (replaceFile), or says why
// it cannot; kExitOk or kExitBadInput.
int writeOutput(const std::string& output, const std::vector<std::string_view>& pieces, const ToolContext& context);

// The bytes as one piece for writeOutput.
std::string_view asPiece(const std::vector<uint8_t>& bytes);

// Help and usage errors (exit code 2) as every command has them, then the body.
int runCommand(const CommandSyntax& syntax, const std::vector<std::string>& arguments, const ToolContext& context,
               const CommandBody& body);

}  // namespace zorvi
