/*
 * Accepts a link when it begins with one of a fixed set of schemes and goes on after it.
 */
#include "core/content/link_rule.h"

#include <cctype>

namespace zorvi {

namespace {

// Must stay lower case: only the link's characters are lowered before comparing.
constexpr const char* kLinkSchemes[] = {"http://", "https://", "mailto:"};

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // The cast matters because tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isWebOrMailLink(const std::string& link) {
  for (const char* scheme : kLinkSchemes) {
    // "mailto:" alone is refused; "mailto:a" passes.
    if (startsWithIgnoringCase(link, scheme) && link.size() > std::string(scheme).size()) return true;
  }
  return false;
}

}  // namespace zorvi
