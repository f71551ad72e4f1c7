// "Did you mean …?": the known name nearest to a mistyped one, for keys and commands alike.
#pragma once

#include <cstddef>
#include <string_view>

namespace zorvi {

// The name of `names` nearest to `typed` ("check" for "chek"), or null when none is near enough to
// be meant: at most two edits, and no more than half of the typed word's letters.
const char* nearestName(std::string_view typed, const char* const* names, size_t count);

template <size_t N>
const char* nearestName(std::string_view typed, const char* const (&names)[N]) {
  return nearestName(typed, names, N);
}

}  // namespace zorvi
