// One self-contained HTML file: the quiz, the game, its view and styles, under a security policy
// that lets the page run its own scripts and show its own pictures and media, and nothing else:
// no request leaves it.
#pragma once

#include <string>

#include "authoring/html/web_assets.h"

namespace zorvi {

// The page is `beforeQuiz`, the quiz's JSON, then `afterQuiz`: written in these three pieces, a
// page of large files is never copied whole.
struct HtmlPage {
  std::string beforeQuiz;
  std::string afterQuiz;
};

// `title` is UTF-8, for the browser's tab until the script has run.
HtmlPage htmlPage(const std::string& title, const WebAssets& assets);

}  // namespace zorvi
