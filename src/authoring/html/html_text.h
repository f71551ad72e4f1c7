// What every page zorvi writes needs of HTML: texts put in as text, and the names its security
// policy gives its own inline scripts and styles.
#pragma once

#include <string>
#include <string_view>

namespace zorvi {

// The UTF-8 text with & < > " written as references, safe in an element or a quoted attribute.
std::string escapedHtml(std::string_view utf8);

// The same, every character beyond ASCII written as a reference too: a page in ASCII alone is
// decoded by the browser on its fast path (a page of 2.7 MB on a slowed phone: 15.6 ms, and 74
// with a few dozen accents in it).
std::string escapedAsciiHtml(std::string_view utf8);

// A script or JSON (UTF-8) in ASCII alone, each character beyond it as its \u escape, which
// means the same in a string, a template, a regular expression, a comment or JSON.
std::string asciiScript(std::string_view utf8);

// 'sha256-…', how a policy names an inline script or style by its exact text.
std::string policySourceHash(std::string_view text);

// A French page's start up to its <body>: the policy, the viewport of any screen, the title (UTF-8,
// escaped here) and its one style sheet; `bodyAttributes`, written as they are, open the body.
std::string pageHead(std::string_view title, std::string_view policy, std::string_view style,
                     std::string_view bodyAttributes = {});

}  // namespace zorvi
