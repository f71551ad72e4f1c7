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

HtmlPage htmlPage(const std::string& title, const WebAssets& assets) {
  const std::string script = pageScript(assets);
  const std::string style(assets.style);
  // WebAssembly needs 'wasm-unsafe-eval' to compile; data: and blob: are the page's own files and
  // the answers file it hands over; connect-src 'none' stops every request from a script.
  const std::string policy = "default-src 'none'; script-src " + policySourceHash(script) +
                             " 'wasm-unsafe-eval'; style-src " + policySourceHash(style) +
                             "; img-src data:; media-src data:; connect-src 'none'; base-uri 'none'; "
                             "form-action 'none'";
  HtmlPage page;
  std::string& before = page.beforeQuiz;
  before += "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
  before += "<meta http-equiv=\"Content-Security-Policy\" content=\"" + policy + "\">\n";
  before += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  before += "<meta name=\"generator\" content=\"zorvi\">\n";
  before += "<title>" + escapedHtml(title) + "</title>\n<style>" + style + "</style>\n</head>\n<body>\n";
  before += "<div id=\"zorvi\"></div>\n";
  before += "<noscript><p>Ce quiz a besoin de JavaScript.</p></noscript>\n";
  before += "<script type=\"application/json\" id=\"zorvi-quiz\">";
  std::string& after = page.afterQuiz;
  after += "</script>\n<script type=\"application/wasm\" id=\"zorvi-game-binary\">" +
          base64Encode(std::vector<uint8_t>(assets.gameBinary.begin(), assets.gameBinary.end())) + "</script>\n";
  after += "<script type=\"module\">" + script + "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace zorvi
