// Near misses of an accepted answer, the kind of slips players make, for `zorvi try`.
#pragma once

#include <string>
#include <vector>

namespace zorvi {

struct AnswerVariant {
  const char* slip;  // "a letter missing", to write out with tr()
  std::string text;  // code page 1252
};

// The answer itself first, then its slips, each text once (a slip that gives a text already
// listed is left out, as is one that the answer is too short for).
std::vector<AnswerVariant> nearMisses(const std::string& answer);

}  // namespace zorvi
