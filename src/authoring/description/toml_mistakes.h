// The mistakes authors make in TOML, told in their words at the place to mend, instead of the
// TOML reader's: a text not closed or not quoted, curly or single quotes, a key given twice,
// [question] with one bracket.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "authoring/description/diagnostics.h"

namespace zorvi {

struct TomlMistake {
  SourcePosition position;
  std::string message;
};

// The mistake on the line where reading stopped at `stop`, when it is one of those above.
std::optional<TomlMistake> recognizeTomlMistake(std::string_view document, SourcePosition stop);

// The same, or else a plain explanation of how a line is written, at `stop`.
TomlMistake explainTomlMistake(std::string_view document, SourcePosition stop);

}  // namespace zorvi
