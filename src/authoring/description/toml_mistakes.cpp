/*
 * Turns the place where a TOML parser stopped into advice an author can act on. The document is
 * split into lines, and the line of the stop is tested for a control character, then for a
 * question header with one bracket, then for mistakes in a `key = value` setting. The first test
 * that matches gives the message and its position, which may be on an earlier line than the stop.
 * The tests work on raw text, not on parsed TOML, and when none matches a general hint is given at
 * the stop itself. Offsets within a line are bytes until columnOf turns them into columns.
 */
#include "authoring/description/toml_mistakes.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "authoring/language/translation.h"

namespace zorvi {

namespace {

// The document's lines, without their line breaks.
std::vector<std::string_view> linesOf(std::string_view document) {
  // The views point into the document, which must outlive them.
  std::vector<std::string_view> lines;
  size_t start = 0;
  // With <=, a document ending in a line break yields one more, empty line: "a\n" gives "a" and
  // "". A stop just after the last break thus still has a line, and an empty document has one.
  while (start <= document.size()) {
    size_t end = document.find('\n', start);
    if (end == std::string_view::npos) end = document.size();
    std::string_view line = document.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The column of byte `index` of a line, counted in characters from 1.
int columnOf(std::string_view line, size_t index) {
  int column = 1;
  for (size_t i = 0; i < index && i < line.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. In "é=", the = is at
    // byte 2 but in column 2, since é takes two bytes.
    if ((static_cast<uint8_t>(line[i]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

size_t firstNonBlank(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  return i;
}

// A line `key = value`: where the value starts, and the key as written.
struct Setting {
  // A view into the line, compared as written, so a quoted and a bare spelling of a key differ.
  std::string_view key;
  size_t keyAt = 0;
  size_t valueAt = 0;
};

// Both offsets are bytes from 0. For `  title = "x"` keyAt is 2 and valueAt is 10. With nothing
// after the =, valueAt equals the line's length, and taking the rest of the line gives an empty
// value.
std::optional<Setting> settingOf(std::string_view line) {
  const size_t start = firstNonBlank(line);
  if (start == line.size() || line[start] == '#' || line[start] == '[') return std::nullopt;
  const size_t equals = line.find('=', start);
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = trimmed(line.substr(start, equals - start));
  if (key.empty()) return std::nullopt;
  size_t valueAt = equals + 1;
  while (valueAt < line.size() && isBlank(line[valueAt])) ++valueAt;
  return Setting{key, start, valueAt};
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Quotes that word processors and keyboards put in place of '"'.
bool startsWithCurlyQuote(std::string_view text) {
  for (std::string_view quote : {"\u201C", "\u201D", "\u201E", "\u00AB", "\u00BB", "\u2018", "\u2019"}) {
    if (startsWith(text, quote)) return true;
  }
  return false;
}

// Whether a "text" opened at `value` is closed on its line.
bool basicTextClosed(std::string_view value) {
  for (size_t i = 1; i < value.size(); ++i) {
    // A backslash takes the next character with it, so the last quote in `"a\"` does not close the
    // text.
    if (value[i] == '\\') {
      ++i;
    } else if (value[i] == '"') {
      return true;
    }
  }
  return false;
}

// Whether a 'text' opened at `value` ends at its second quote, with nothing but a comment after.
bool literalTextWhole(std::string_view value) {
  // A literal text has no escapes, so an apostrophe ends it: in `'l'eau'` the text closes after l,
  // and the rest, `eau'`, makes this false. A comma or ] may follow because the text can stand in
  // a list.
  const size_t close = value.find('\'', 1);
  if (close == std::string_view::npos) return false;
  const std::string_view after = trimmed(value.substr(close + 1));
  return after.empty() || after.front() == '#' || after.front() == ',' || after.front() == ']';
}

// The value without the comment that may follow it.
std::string_view withoutComment(std::string_view value) {
  // The cut is at the first #, even inside quotes. For `"#1"` the opening quote remains, which is
  // enough for the callers to see neither an empty value nor a bare word.
  return trimmed(value.substr(0, value.find('#')));
}

// A bare word where a text is wanted: `answer = Paris`, `answer = 12 rue`.
bool isUnquotedText(std::string_view value) {
  if (value.empty() || value == "true" || value == "false" || value == "inf" || value == "nan") return false;
  if (value.find_first_of("\"'=[]{}") != std::string_view::npos) return false;  // something else went wrong
  const unsigned char first = static_cast<unsigned char>(value.front());
  if (std::isalpha(first) || first >= 0x80) return true;
  if (!std::isdigit(first) && first != '+' && first != '-') return false;
  // A value that starts like a number is a text once it holds a blank, a non-ASCII byte or a
  // letter outside those listed: `12 rue` and `12km` are texts, `0x1F` and `1e5` are not.
  for (const char c : value) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (isBlank(c) || u >= 0x80 || (std::isalpha(u) && std::string_view("eExXoObBaAcCdDfF").find(c) == std::string_view::npos)) {
      return true;
    }
  }
  return false;
}

bool isQuestionHeader(std::string_view line, bool twoBrackets) {
  std::string_view header = trimmed(line.substr(0, line.find('#')));
  return header == (twoBrackets ? "[[question]]" : "[question]");
}

std::optional<TomlMistake> oneBracket(const std::vector<std::string_view>& lines, int stopLine) {
  const std::string_view line = lines[static_cast<size_t>(stopLine - 1)];
  int at = 0;
  if (isQuestionHeader(line, false)) {
    at = stopLine;
  } else if (isQuestionHeader(line, true)) {
    for (int n = 1; n < stopLine && at == 0; ++n) {
      if (isQuestionHeader(lines[static_cast<size_t>(n - 1)], false)) at = n;
    }
  }
  if (at == 0) return std::nullopt;
  const std::string_view header = lines[static_cast<size_t>(at - 1)];
  return TomlMistake{{at, columnOf(header, firstNonBlank(header))},
                     tr("each question starts with [[question]] (two brackets)")};
}

// The line of the same block where `key` was given first, or 0.
int earlierLineOf(const std::vector<std::string_view>& lines, int stopLine, std::string_view key, bool& inQuestion) {
  inQuestion = false;
  int found = 0;
  // Walks upwards and overwrites `found`, so the topmost match wins. A line starting with [ ends
  // the block, and `inQuestion` tells whether it was a [[question]] header; it stays false when
  // the top of the document is reached.
  for (int n = stopLine - 1; n >= 1; --n) {
    const std::string_view line = lines[static_cast<size_t>(n - 1)];
    if (line.substr(firstNonBlank(line)).substr(0, 1) == "[") {
      inQuestion = isQuestionHeader(line, true);
      return found;
    }
    const std::optional<Setting> setting = settingOf(line);
    if (setting && setting->key == key) found = n;
  }
  return found;
}

std::optional<TomlMistake> settingMistake(const std::vector<std::string_view>& lines, int stopLine) {
  const std::string_view line = lines[static_cast<size_t>(stopLine - 1)];
  const std::optional<Setting> setting = settingOf(line);
  if (!setting) return std::nullopt;
  const std::string_view value = line.substr(setting->valueAt);
  const SourcePosition valueAt{stopLine, columnOf(line, setting->valueAt)};
  const std::string key(setting->key);
  // A text opened with three quotes may close on a later line, so it is left out here. The
  // position is just after the last character, where the missing quote goes.
  if (startsWith(value, "\"") && !startsWith(value, "\"\"\"") && !basicTextClosed(value)) {
    return TomlMistake{{stopLine, columnOf(line, line.size())},
                       tr("the text is not closed: add \" at the end of the line")};
  }
  // This must come before the test for unquoted text: a curly quote starts with a byte above 0x7F,
  // which that test would take for the first letter of a bare word.
  if (startsWithCurlyQuote(value) || (startsWith(value, "'") && !startsWith(value, "'''") && !literalTextWhole(value))) {
    return TomlMistake{valueAt, tr("write texts between straight double quotes \"...\" (an apostrophe inside them "
                                   "is fine): {} = \"...\"",
                                   key)};
  }
  if (withoutComment(value).empty()) {
    return TomlMistake{valueAt, tr("{1} has no value: write it after =, as in {1} = \"...\"", key)};
  }
  if (isUnquotedText(withoutComment(value))) {
    return TomlMistake{valueAt, tr("put the text between double quotes: {} = \"{}\"", key,
                                   std::string(withoutComment(value)))};
  }
  bool inQuestion = false;
  // Line numbers start at 1, so 0 means no earlier line gives the key.
  if (const int first = earlierLineOf(lines, stopLine, setting->key, inQuestion)) {
    const SourcePosition keyAt{stopLine, columnOf(line, setting->keyAt)};
    return TomlMistake{keyAt, inQuestion ? tr("{} is given twice in this question, on line {} and line {}: keep one",
                                              key, first, stopLine)
                                         : tr("{} is given twice, on line {} and line {}: keep one", key, first,
                                              stopLine)};
  }
  return std::nullopt;
}

// A character no text may hold, such as one that a copy from another program brought along.
std::optional<TomlMistake> controlCharacter(std::string_view line, int stopLine) {
  for (size_t i = 0; i < line.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(line[i]);
    // Tabs are allowed. The \r of a CR LF break was removed with the line break, so one found here
    // stands elsewhere in the line and is reported.
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(byte));
      return TomlMistake{{stopLine, columnOf(line, i)},
                         tr("this line holds an invisible control character ({}): delete it; in a text, write \\n "
                            "for a line break",
                            code)};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<TomlMistake> recognizeTomlMistake(std::string_view document, SourcePosition stop) {
  const std::vector<std::string_view> lines = linesOf(document);
  // The helpers index the lines with stop.line - 1 unchecked, so a stop outside the document has
  // to be turned away here.
  if (stop.line < 1 || static_cast<size_t>(stop.line) > lines.size()) return std::nullopt;
  // Tested first because the character cannot be seen: advice about quotes or keys would not lead
  // the author to it.
  if (std::optional<TomlMistake> mistake = controlCharacter(lines[static_cast<size_t>(stop.line - 1)], stop.line)) {
    return mistake;
  }
  if (std::optional<TomlMistake> mistake = oneBracket(lines, stop.line)) return mistake;
  return settingMistake(lines, stop.line);
}

TomlMistake explainTomlMistake(std::string_view document, SourcePosition stop) {
  // The stop's column matters only for this fallback; a recognized mistake brings its own
  // position.
  return recognizeTomlMistake(document, stop)
      .value_or(TomlMistake{stop, tr("zorvi cannot read this line: write each setting as key = \"text\", key = 12 "
                                     "or key = true, and start each question with [[question]]")});
}

}  // namespace zorvi
