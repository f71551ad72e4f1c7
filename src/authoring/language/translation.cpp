/*
 * Chooses the message language from the environment's variables and turns English messages into
 * that language. The choice is one variable of the process, which the translating functions read
 * at each call. French texts come from the built-in catalog, parsed at the first lookup; a message
 * without a French text falls back to the English one passed in. Placeholders are filled
 * separately, after the translation.
 */
#include "authoring/language/translation.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "authoring/language/message_catalog.h"

// po/fr.po as msgfmt compiles it, built into zorvi (src/authoring/CMakeLists.txt).
extern "C" const uint8_t zorviFrenchCatalog[];
extern "C" const uint64_t zorviFrenchCatalogSize;

namespace zorvi {
namespace {

Language chosenLanguage = Language::kEnglish;

const MessageCatalog& frenchCatalog() {
  // Parsed once and kept until the program ends, so pointers into it stay valid. A failed read may
  // leave some entries behind: they are cleared, and every message then stays English.
  static const MessageCatalog catalog = [] {
    MessageCatalog read;
    if (!readMessageCatalog(zorviFrenchCatalog, zorviFrenchCatalogSize, read)) read.clear();
    return read;
  }();
  return catalog;
}

// The translation of form `form`, or null when the catalog has none.
const std::string* frenchForm(const char* message, size_t form) {
  const MessageCatalog& catalog = frenchCatalog();
  const auto found = catalog.find(message);
  // An empty text counts as missing, so that the caller falls back to English instead of writing
  // nothing.
  if (found == catalog.end() || form >= found->second.size() || found->second[form].empty()) return nullptr;
  return &found->second[form];
}

// "fr" of "fr_FR.UTF-8", "fr_CA", "fr@euro" or "fr".
std::string languageOf(const std::string& locale) {
  size_t end = 0;
  while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
  std::string name = locale.substr(0, end);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

void useLanguage(Language language) { chosenLanguage = language; }

Language currentLanguage() { return chosenLanguage; }

Language languageFromVariables(const std::string& language, const std::string& all, const std::string& messages,
                               const std::string& lang) {
  const std::string& locale = !all.empty() ? all : !messages.empty() ? messages : lang;
  // Returns before LANGUAGE is looked at: with LC_ALL=C, a list of "fr" still gives English.
  if (locale.empty() || locale == "C" || locale == "POSIX") return Language::kEnglish;
  size_t start = 0;
  // For "de:fr_CA:en", "de" is passed over and "fr_CA" gives French. A list without French or
  // English leaves the choice to the locale.
  while (start < language.size()) {
    size_t end = language.find(':', start);
    if (end == std::string::npos) end = language.size();
    const std::string listed = languageOf(language.substr(start, end - start));
    if (listed == "fr") return Language::kFrench;
    if (listed == "en") return Language::kEnglish;
    start = end + 1;  // a language zorvi has no catalog for: the next one
  }
  return languageOf(locale) == "fr" ? Language::kFrench : Language::kEnglish;
}

std::optional<Language> languageFromEnvironment() {
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::string values[4];
  bool anySet = false;
  for (int i = 0; i < 4; ++i) {
    const char* value = std::getenv(names[i]);
    // A variable set to nothing counts as unset.
    values[i] = value != nullptr ? value : "";
    anySet = anySet || !values[i].empty();
  }
  if (!anySet) return std::nullopt;
  return languageFromVariables(values[0], values[1], values[2], values[3]);
}

// One pass over the pattern: inserted values are not searched again, so a "{}" inside a file name
// stays as it is. A placeholder without a value is copied out unchanged.
std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& values) {
  std::string text;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // "{2}" does not move the counter of "{}": "{2} {}" with "a" and "b" gives "b a".
    const bool numbered = i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 2] == '}' &&
                          pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
    if (pattern.compare(i, 2, "{}") == 0 && next < values.size()) {
      text += values[next++];
      i += 1;
    } else if (numbered && size_t(pattern[i + 1] - '1') < values.size()) {
      text += values[size_t(pattern[i + 1] - '1')];
      i += 2;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string translated(const char* message) {
  if (chosenLanguage == Language::kFrench) {
    if (const std::string* french = frenchForm(message, 0)) return *french;
  }
  return message;
}

std::string translatedPlural(const char* singular, const char* plural, size_t count) {
  if (chosenLanguage == Language::kFrench) {
    // French puts 0 and 1 in the singular: po/fr.po's Plural-Forms, "plural=(n > 1)".
    if (const std::string* french = frenchForm(singular, count > 1 ? 1 : 0)) return *french;
  }
  // English rule, also for a French message the catalog lacks: 0 takes the plural here.
  return count == 1 ? singular : plural;
}

}  // namespace zorvi
