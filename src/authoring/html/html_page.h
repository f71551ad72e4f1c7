// One self-contained HTML file: the quiz, the game, its view and styles, under a security policy
// that lets the page run its own scripts and show its own pictures and media, and nothing else:
// no request leaves it.
#pragma once

#include <string>

#include "authoring/html/page_quiz.h"
#include "authoring/html/web_assets.h"

namespace zorvi {

// `title` is UTF-8, for the browser's tab until the script has run.
std::string htmlPage(const PageQuiz& quiz, const std::string& title, const WebAssets& assets);

}  // namespace zorvi
