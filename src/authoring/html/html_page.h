// One self-contained HTML file: the quiz's first screen, its data, the game, its view and styles,
// under a security policy that lets the page run its own scripts and show its own pictures and
// media, and nothing else: no request leaves it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "authoring/html/page_quiz.h"
#include "authoring/html/web_assets.h"

namespace zorvi {

// The page is `head`, the quiz's markup, `middle`, the quiz's JSON, then `tail`: written in these
// pieces, a page of large files is never copied whole.
struct HtmlPage {
  std::string head;
  std::string middle;
  std::string tail;
};

HtmlPage htmlPage(const PageQuiz& quiz, const WebAssets& assets);

// The page's pieces in the order they are written.
std::vector<std::string_view> pagePieces(const HtmlPage& html, const PageQuiz& quiz);

// The page as one text, for a package or a preview that holds it whole.
std::string wholePage(const HtmlPage& html, const PageQuiz& quiz);

}  // namespace zorvi
