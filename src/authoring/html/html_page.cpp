#include "authoring/html/html_page.h"

#include <vector>

#include "authoring/html/base64.h"
#include "authoring/html/html_text.h"

namespace zorvi {

namespace {

// The page's modules as one module script: its top-level names stay inside it, and each file's
// import lines, which name files already in it, go. The loader comes first; its ZorviGame is then
// a name of the script's own.
std::string pageScript(const WebAssets& assets) {
  std::string script(assets.gameModule);
  for (std::string_view module : assets.modules) {
    script += '\n';
    while (!module.empty()) {
      const size_t end = module.find('\n');
      const std::string_view line = module.substr(0, end == std::string_view::npos ? module.size() : end + 1);
      if (line.substr(0, 7) != "import ") script += line;
      module.remove_prefix(line.size());
    }
  }
  return script;
}

}  // namespace

HtmlPage htmlPage(const PageQuiz& quiz, const WebAssets& assets) {
  const std::string script = pageScript(assets);
  const std::string style = std::string(assets.style) + quiz.colours;
  // WebAssembly needs 'wasm-unsafe-eval' to compile; data: and blob: are the page's own files and
  // the answers file it hands over; connect-src 'none' stops every request from a script.
  const std::string policy = "default-src 'none'; script-src " + policySourceHash(script) +
                             " 'wasm-unsafe-eval'; style-src " + policySourceHash(style) +
                             "; img-src data:; media-src data:; connect-src 'none'; base-uri 'none'; "
                             "form-action 'none'";
  HtmlPage page;
  std::string& head = page.head;
  head += "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
  head += "<meta http-equiv=\"Content-Security-Policy\" content=\"" + policy + "\">\n";
  head += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  head += "<meta name=\"generator\" content=\"zorvi\">\n";
  head += "<title>" + escapedHtml(quiz.title) + "</title>\n<style>" + style + "</style>\n</head>\n<body>\n";
  head += "<noscript><p class=\"no-script\">Sans JavaScript, ce quiz ne juge pas les réponses et ne garde rien : "
          "activez JavaScript dans ce navigateur pour jouer.</p></noscript>\n";
  head += "<div id=\"zorvi\">";
  // What the first screen does not need comes after it, the game's module the last of the data:
  // the browser shows the cards before it reads them.
  page.middle = "</div>\n<script type=\"application/json\" id=\"zorvi-quiz\">";
  std::string& tail = page.tail;
  tail += "</script>\n<script type=\"application/wasm\" id=\"zorvi-game-binary\">" +
          base64Encode(std::vector<uint8_t>(assets.gameBinary.begin(), assets.gameBinary.end())) + "</script>\n";
  tail += "<script type=\"module\">" + script + "</script>\n</body>\n</html>\n";
  return page;
}

std::vector<std::string_view> pagePieces(const HtmlPage& html, const PageQuiz& quiz) {
  return {html.head, quiz.markup, html.middle, quiz.json, html.tail};
}

std::string wholePage(const HtmlPage& html, const PageQuiz& quiz) {
  std::string whole;
  const std::vector<std::string_view> pieces = pagePieces(html, quiz);
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  whole.reserve(size);
  for (std::string_view piece : pieces) whole += piece;
  return whole;
}

}  // namespace zorvi
