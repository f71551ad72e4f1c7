/*
 * Joins assets linked into the program into one HTML text: head with policy and style, markup,
 * WebAssembly binary, then script. The policy is made from the same strings that go into the page,
 * so a script or style changed after that call would no longer be the one it names.
 */
#include "authoring/cli/atelier_page.h"

#include "authoring/html/base64.h"
#include "authoring/html/html_page.h"
#include "authoring/html/html_text.h"

extern "C" const char zorviAtelierModule[];
extern "C" const uint64_t zorviAtelierModuleSize;
extern "C" const uint8_t zorviAtelierBinary[];
extern "C" const uint64_t zorviAtelierBinarySize;
extern "C" const char zorviAtelierMarkup[];
extern "C" const uint64_t zorviAtelierMarkupSize;
extern "C" const char zorviAtelierStyle[];
extern "C" const uint64_t zorviAtelierStyleSize;

namespace zorvi {

namespace {

#include <atelier_modules.inc>

}  // namespace

AtelierAssets builtInAtelierAssets() {
  // Each size comes from the symbol beside the data, not from a search for a closing zero, which a
  // binary may hold anywhere.
  return {{zorviAtelierModule, static_cast<size_t>(zorviAtelierModuleSize)},
          {zorviAtelierBinary, static_cast<size_t>(zorviAtelierBinarySize)},
          {zorviAtelierMarkup, static_cast<size_t>(zorviAtelierMarkupSize)},
          {zorviAtelierStyle, static_cast<size_t>(zorviAtelierStyleSize)},
          {std::begin(kAtelierModules), std::end(kAtelierModules)}};
}

std::string atelierPage(const AtelierAssets& atelier, const WebAssets& quizPage) {
  const std::string script = moduleScript(atelier.loader, atelier.modules);
  const std::string policy = wasmPagePolicy({script, quizPageScript(quizPage)}, {atelier.style, quizPage.style}, true);
  std::string page = pageHead("Zorvi — l'atelier", policy, atelier.style);
  page += atelier.markup;
  // Browsers do not run a script element of this type, so the binary stays in the page as data;
  // base64 has no "<" that could end the element early.
  page += "<script type=\"application/wasm\" id=\"zorvi-atelier-binary\">" +
          base64Encode(std::vector<uint8_t>(atelier.binary.begin(), atelier.binary.end())) + "</script>\n";
  return page + "<script type=\"module\">" + script + "</script>\n</body>\n</html>\n";
}

}  // namespace zorvi
