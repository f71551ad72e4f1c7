/*
 * Gathers the errors and warnings raised while a description is read, and words them for its
 * author. Entries are kept in the order they were found; inFileOrder sorts a copy when they are
 * printed, so a check can report at any time without keeping to file order.
 */
#include "authoring/description/diagnostics.h"
#include "authoring/language/translation.h"

#include <algorithm>

namespace zorvi {

void Diagnostics::error(SourcePosition position, std::string message) {
  entries.push_back({Severity::kError, position, std::move(message)});
}

void Diagnostics::warning(SourcePosition position, std::string message) {
  entries.push_back({Severity::kWarning, position, std::move(message)});
}

bool Diagnostics::hasErrors() const {
  return std::any_of(entries.begin(), entries.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::kError; });
}

std::string formatDiagnostic(const std::string& file, const Diagnostic& diagnostic) {
  std::string text = file;
  if (diagnostic.position.line > 0) {
    text += ":" + std::to_string(diagnostic.position.line) + ":" + std::to_string(diagnostic.position.column);
  }
  return text + tr(diagnostic.severity == Severity::kError ? toTranslate(": error: {}") : toTranslate(": warning: {}"),
                   diagnostic.message);
}

std::vector<Diagnostic> inFileOrder(const Diagnostics& diagnostics) {
  // The loader checks keys in its own order; authors read the file from the top.
  std::vector<Diagnostic> sorted = diagnostics.entries;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Diagnostic& a, const Diagnostic& b) {
    if (a.position.line != b.position.line) return a.position.line < b.position.line;
    return a.position.column < b.position.column;
  });
  return sorted;
}

std::string formatDiagnostics(const Diagnostics& diagnostics) {
  std::string text;
  for (const Diagnostic& diagnostic : inFileOrder(diagnostics)) text += formatDiagnostic(diagnostics.file, diagnostic) + "\n";
  return text;
}

}  // namespace zorvi
