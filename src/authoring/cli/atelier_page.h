// L'atelier's page (`zorvi atelier`): one self-contained file that makes quizzes in a browser,
// with the authoring code in WebAssembly, under the quiz page's security policy. It lets in too
// the pages it writes, framed as a preview (blob:), whose scripts and styles it names as its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/html/web_assets.h"

namespace zorvi {

// What the page is made of, built into zorvi: the atelier's module (its loader, which defines
// ZorviAtelier, and the binary it loads), the markup inside <body>, the style and the ES modules
// of src/web/atelier, each after those it imports.
struct AtelierAssets {
  std::string_view loader;
  std::basic_string_view<uint8_t> binary;
  std::string_view markup;
  std::string_view style;
  std::vector<std::string_view> modules;
};

AtelierAssets builtInAtelierAssets();

// The page, whose policy also names the script and style of the quiz pages made from `quizPage`.
std::string atelierPage(const AtelierAssets& atelier, const WebAssets& quizPage);

}  // namespace zorvi
