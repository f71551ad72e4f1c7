/*
 * Builds a web page that carries its script, style, game binary and quiz inside itself. htmlPage
 * makes the fixed text in three parts, and pagePieces sets the quiz's markup and JSON between
 * them; wholePage joins the five pieces into one string, while pagePieces alone lets a caller use
 * them without that copy.
 */
#include "authoring/html/html_page.h"

#include <vector>

#include "authoring/html/base64.h"
#include "authoring/html/html_text.h"

namespace zorvi {

std::string moduleScript(std::string_view loader, const std::vector<std::string_view>& modules) {
  std::string script(loader);
  for (std::string_view module : modules) {
    // Keeps a module's first line apart from a last line before it that has no line break.
    script += '\n';
    while (!module.empty()) {
      const size_t end = module.find('\n');
      const std::string_view line = module.substr(0, end == std::string_view::npos ? module.size() : end + 1);
      const size_t code = line.find_first_not_of(" \t");
      const bool comment = code != std::string_view::npos && line.substr(code, 2) == "//";
      // All modules end up in one script, so their imports go. The test is by line: an import must
      // fit on one line from the first column, and a line inside a template string that begins
      // with // is dropped too. A comment after code stays.
      if (line.substr(0, 7) != "import " && !comment) script += line;
      module.remove_prefix(line.size());
    }
  }
  return asciiScript(script);
}

std::string quizPageScript(const WebAssets& assets) { return moduleScript(assets.gameModule, assets.modules); }

std::string wasmPagePolicy(const std::vector<std::string_view>& scripts, const std::vector<std::string_view>& styles,
                           bool madeHere) {
  // WebAssembly needs 'wasm-unsafe-eval' to compile; data: are the page's own files, blob: what
  // the page makes itself; connect-src 'none' stops every request from a script.
  std::string policy = "default-src 'none'; script-src ";
  // A hash in the policy admits exactly the text it was made from, so each script and style must
  // go into the page unchanged.
  for (std::string_view script : scripts) policy += policySourceHash(script) + " ";
  policy += "'wasm-unsafe-eval'; style-src";
  for (std::string_view style : styles) policy += " " + policySourceHash(style);
  const std::string own = madeHere ? "data: blob:" : "data:";
  policy += "; img-src " + own + "; media-src " + own + (madeHere ? "; frame-src blob:" : "");
  return policy + "; connect-src 'none'; base-uri 'none'; form-action 'none'";
}

HtmlPage htmlPage(const PageQuiz& quiz, const WebAssets& assets) {
  const std::string script = quizPageScript(assets);
  HtmlPage page;
  std::string& head = page.head;
  head += pageHead(quiz.title, wasmPagePolicy({script}, {assets.style}, false), assets.style, quiz.bodyColours);
  head += "<noscript><p class=\"no-script\">" +
          escapedAsciiHtml("Sans JavaScript, ce quiz ne juge pas les réponses et ne garde rien : activez JavaScript "
                           "dans ce navigateur pour jouer.") +
          "</p></noscript>\n";
  head += "<div id=\"zorvi\">";
  // What the first screen does not need comes after it, the game's module the last of the data:
  // the browser shows the cards before it reads them.
  page.middle = "</div>\n<script type=\"application/json\" id=\"zorvi-quiz\">";
  std::string& tail = page.tail;
  tail += "</script>\n<script type=\"application/wasm\" id=\"zorvi-game-binary\">" +
          base64Encode(std::vector<uint8_t>(assets.gameBinary.begin(), assets.gameBinary.end())) + "</script>\n";
  // Nothing may be put between the tags and the script, not even a line break, or its hash in the
  // policy no longer matches.
  tail += "<script type=\"module\">" + script + "</script>\n</body>\n</html>\n";
  return page;
}

std::vector<std::string_view> pagePieces(const HtmlPage& html, const PageQuiz& quiz) {
  // The views hold no copy, so both arguments must outlive the result; their order is the order of
  // the page.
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
