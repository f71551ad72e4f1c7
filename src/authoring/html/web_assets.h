// What every quiz page is made of besides the quiz, built into the zorvi binary: the game in
// WebAssembly (its loader and the module), the page's own modules (src/web), the styles.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" const char zorviGameModule[];
extern "C" const uint64_t zorviGameModuleSize;
extern "C" const uint8_t zorviGameBinary[];
extern "C" const uint64_t zorviGameBinarySize;
extern "C" const char zorviGameScript[];
extern "C" const uint64_t zorviGameScriptSize;
extern "C" const char zorviProgressScript[];
extern "C" const uint64_t zorviProgressScriptSize;
extern "C" const char zorviPlatformScript[];
extern "C" const uint64_t zorviPlatformScriptSize;
extern "C" const char zorviViewScript[];
extern "C" const uint64_t zorviViewScriptSize;
extern "C" const char zorviStartScript[];
extern "C" const uint64_t zorviStartScriptSize;
extern "C" const char zorviPageStyle[];
extern "C" const uint64_t zorviPageStyleSize;

namespace zorvi {

struct WebAssets {
  std::string_view gameModule;  // the loader
  std::basic_string_view<uint8_t> gameBinary;  // the module it loads
  std::vector<std::string_view> modules;  // the page's own, each after those it imports
  std::string_view style;
};

inline WebAssets builtInWebAssets() {
  return {{zorviGameModule, static_cast<size_t>(zorviGameModuleSize)},
          {zorviGameBinary, static_cast<size_t>(zorviGameBinarySize)},
          {{zorviGameScript, static_cast<size_t>(zorviGameScriptSize)},
           {zorviProgressScript, static_cast<size_t>(zorviProgressScriptSize)},
           {zorviPlatformScript, static_cast<size_t>(zorviPlatformScriptSize)},
           {zorviViewScript, static_cast<size_t>(zorviViewScriptSize)},
           {zorviStartScript, static_cast<size_t>(zorviStartScriptSize)}},
          {zorviPageStyle, static_cast<size_t>(zorviPageStyleSize)}};
}

}  // namespace zorvi
