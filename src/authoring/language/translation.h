// zorvi's messages in the author's language. Every text zorvi writes for a person goes through
// tr() or trPlural(), whose English text is the message's key in the catalogs of po/ (po/fr.po
// tells how to add a message). Placeholders: "{}" takes the next value, "{2}" the second one,
// so that a translation may put them in another order.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace zorvi {

enum class Language { kEnglish, kFrench };

// The language of every message from then on; English until it is called.
void useLanguage(Language language);
Language currentLanguage();

// The language that gettext would choose from these variables (empty when unset): LC_ALL, else
// LC_MESSAGES, else LANG names the locale; in a locale other than "C" and "POSIX", LANGUAGE's
// list ("fr:en") comes first. French for a French locale or list, English otherwise.
Language languageFromVariables(const std::string& language, const std::string& all, const std::string& messages,
                               const std::string& lang);

// The language that the variables of the environment choose; none when none of the four is set.
std::optional<Language> languageFromEnvironment();

// `pattern` with its placeholders replaced by `values`.
std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& values);

// The message in the current language, as it stands in the catalog (the English text when the
// catalog lacks it).
std::string translated(const char* message);
std::string translatedPlural(const char* singular, const char* plural, size_t count);

inline std::string asText(const std::string& text) { return text; }
inline std::string asText(const char* text) { return text; }
template <typename Number, typename = std::enable_if_t<std::is_arithmetic_v<Number>>>
std::string asText(Number number) {
  return std::to_string(number);
}

// tr("question {}: {} is not a picture", 3, name)
template <typename... Values>
std::string tr(const char* message, const Values&... values) {
  if constexpr (sizeof...(values) == 0) {
    return translated(message);
  } else {
    return fillPlaceholders(translated(message), {asText(values)...});
  }
}

// trPlural("{} question", "{} questions", count): the count is the first value.
template <typename... Values>
std::string trPlural(const char* singular, const char* plural, size_t count, const Values&... values) {
  return fillPlaceholders(translatedPlural(singular, plural, count), {asText(count), asText(values)...});
}

// Marks a message kept in a table for tr() to translate where it is written out.
constexpr const char* toTranslate(const char* message) { return message; }

}  // namespace zorvi
