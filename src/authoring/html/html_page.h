// One self-contained HTML file: the quiz, the game, its view and styles, under a security policy
// that lets the page run its own scripts and show its own pictures and media, and nothing else:
// no request leaves it.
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

// A page's ES modules as one module script: its top-level names stay inside it, and each file's
// import lines, which name files already in it, go, as do the lines that are only a comment (no
// module has a string or template of several lines). The loader comes first; the name it defines
// (ZorviGame, ZorviAtelier) is then one of the script's own. Written in ASCII (asciiScript).
std::string moduleScript(std::string_view loader, const std::vector<std::string_view>& modules);

// The module script of every quiz page: the same for every quiz, the quiz being data beside it.
std::string quizPageScript(const WebAssets& assets);

// The security policy of a page that runs WebAssembly: its own inline scripts and styles, named
// by their exact texts, pictures and media of its own (data:), and no request. `madeHere` lets in
// too the pictures, media and framed pages that its script makes (blob:), as the atelier's preview.
std::string wasmPagePolicy(const std::vector<std::string_view>& scripts, const std::vector<std::string_view>& styles,
                           bool madeHere);

// The same for every quiz, its style and scripts the quiz page's own: what differs is data.
HtmlPage htmlPage(const PageQuiz& quiz, const WebAssets& assets);

// The page's pieces in the order they are written.
std::vector<std::string_view> pagePieces(const HtmlPage& html, const PageQuiz& quiz);

// The page as one text, for a package or a preview that holds it whole.
std::string wholePage(const HtmlPage& html, const PageQuiz& quiz);

}  // namespace zorvi
