/*
 * Keeps the closest name seen so far while lowering the edit distance that the next one must
 * reach.
 */
#include "authoring/language/nearest_name.h"

#include <string>

#include "core/answers/normalise.h"

namespace zorvi {

const char* nearestName(std::string_view typed, const char* const* names, size_t count) {
  const std::string word(typed.substr(0, kTextSize - 1));
  const char* nearest = nullptr;
  int best = static_cast<int>(word.size() + 1) / 2;  // more edits than half the word: another word
  if (best > 2) best = 2;
  for (size_t i = 0; i < count; ++i) {
    const int distance = editDistance(word.c_str(), names[i]);
    if (distance <= best) {
      nearest = names[i];
      // The next name must be strictly nearer, so the first of equals wins.
      best = distance - 1;
    }
  }
  return nearest;
}

}  // namespace zorvi
