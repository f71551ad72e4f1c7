// Problems found in a quiz description, each tied to the place in the file that causes it.
#pragma once

#include <string>
#include <vector>

namespace zorvi {

// Line and column from 1, columns counted in characters; line 0 means "the file as a whole".
struct SourcePosition {
  int line = 0;
  int column = 0;
};

enum class Severity { kError, kWarning };

struct Diagnostic {
  Severity severity = Severity::kError;
  SourcePosition position;
  std::string message;
};

struct Diagnostics {
  std::string file;  // the description's name as the author gave it
  std::vector<Diagnostic> entries;

  void error(SourcePosition position, std::string message);
  void warning(SourcePosition position, std::string message);
  bool hasErrors() const;
};

// "FILE:LINE:COLUMN: error: message", or "FILE: error: message" for the file as a whole.
std::string formatDiagnostic(const std::string& file, const Diagnostic& diagnostic);

// The entries in file order: the file as a whole first, then by line and column.
std::vector<Diagnostic> inFileOrder(const Diagnostics& diagnostics);

// Every entry in file order, one per line.
std::string formatDiagnostics(const Diagnostics& diagnostics);

}  // namespace zorvi
