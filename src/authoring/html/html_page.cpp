#include "authoring/html/html_page.h"

#include <vector>

#include "authoring/html/base64.h"
#include "authoring/html/html_text.h"

namespace zorvi {

std::string htmlPage(const PageQuiz& quiz, const std::string& title, const WebAssets& assets) {
  const std::string game = std::string(assets.gameModule) + "\n" + std::string(assets.gameScript);
  const std::string view(assets.viewScript);
  const std::string style(assets.style);
  // WebAssembly needs 'wasm-unsafe-eval' to compile; data: and blob: are the page's own files and
  // the answers file it hands over; connect-src 'none' stops every request from a script.
  const std::string policy = "default-src 'none'; script-src " + policySourceHash(game) + " " + policySourceHash(view) +
                             " 'wasm-unsafe-eval'; style-src " + policySourceHash(style) +
                             "; img-src data:; media-src data:; connect-src 'none'; base-uri 'none'; "
                             "form-action 'none'";
  std::string page;
  page.reserve(quiz.json.size() + game.size() + view.size() + style.size() + 1024);
  page += "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta http-equiv=\"Content-Security-Policy\" content=\"" + policy + "\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<meta name=\"generator\" content=\"zorvi\">\n";
  page += "<title>" + escapedHtml(title) + "</title>\n<style>" + style + "</style>\n</head>\n<body>\n";
  page += "<div id=\"zorvi\"></div>\n";
  page += "<noscript><p>Ce quiz a besoin de JavaScript.</p></noscript>\n";
  page += "<script type=\"application/json\" id=\"zorvi-quiz\">" + quiz.json + "</script>\n";
  page += "<script type=\"application/wasm\" id=\"zorvi-game-binary\">" +
          base64Encode(std::vector<uint8_t>(assets.gameBinary.begin(), assets.gameBinary.end())) + "</script>\n";
  page += "<script>" + game + "</script>\n<script>" + view + "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace zorvi
