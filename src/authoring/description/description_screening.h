// What toml++ 3.3 must never be given: it reaches __builtin_unreachable when it tests most
// characters outside ASCII for a space, which it does outside quotes and after a backslash in a
// multi-line text. A description is screened for these, and for text that is not UTF-8, before
// toml++ reads it.
#pragma once

#include <string>
#include <string_view>

#include "authoring/description/diagnostics.h"

namespace zorvi {

struct ScreeningProblem {
  SourcePosition position;
  std::string message;
};

// The document without the UTF-8 byte-order mark that some editors put at its start.
std::string_view withoutByteOrderMark(std::string_view document);

// False with the first problem found, in file order.
bool screenDescription(std::string_view document, ScreeningProblem& problem);

// The document with every character outside ASCII made 'x': the same syntax, each line and column
// where it was, and nothing toml++ can trip over while it finds a mistake in a malformed one.
std::string asciiShadow(std::string_view document);

}  // namespace zorvi
