// Which header links the player opens: the rule zorvi checks a quiz's link against.
#pragma once

#include <string>

namespace zorvi {

// Whether the player would open this link as a web page or an e-mail: http://, https:// or
// mailto:, in any case, with something after it.
bool isWebOrMailLink(const std::string& link);

}  // namespace zorvi
