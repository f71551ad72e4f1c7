// Maps a character of a TOML string value back to its line and column in the file, so that a
// message can point at the offending character rather than at the start of the value.
#pragma once

#include <cstddef>
#include <string_view>

#include "authoring/description/diagnostics.h"

namespace zorvi {

// `valueStart` is where the string's opening quote stands; `index` counts the characters of the
// string's value from 0. Escapes count as the one character they stand for. A position that
// cannot be followed (the document ends first) gives `valueStart`.
SourcePosition locateCharacter(std::string_view document, SourcePosition valueStart, size_t index);

}  // namespace zorvi
