// What every page zorvi writes needs of HTML: texts put in as text, and the names its security
// policy gives its own inline scripts and styles.
#pragma once

#include <string>
#include <string_view>

namespace zorvi {

// The UTF-8 text with & < > " written as references, safe in an element or a quoted attribute.
std::string escapedHtml(std::string_view utf8);

// 'sha256-…', how a policy names an inline script or style by its exact text.
std::string policySourceHash(std::string_view text);

// A French page's start up to its <body>: the policy, the viewport of any screen, the title (UTF-8,
// escaped here) and its one style sheet; `bodyAttributes`, written as they are, open the body.
std::string pageHead(std::string_view title, std::string_view policy, std::string_view style,
                     std::string_view bodyAttributes = {});

}  // namespace zorvi
