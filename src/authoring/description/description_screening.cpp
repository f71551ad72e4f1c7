#include "authoring/description/description_screening.h"

#include <cstdint>

#include "core/text/cp1252.h"
#include "authoring/description/toml_mistakes.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isAscii(char c) { return static_cast<uint8_t>(c) < 0x80; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A place in the document, with its line and column (columns count characters, not bytes).
struct Scanner {
  std::string_view document;
  size_t index = 0;
  SourcePosition at{1, 1};

  bool atEnd() const { return index >= document.size(); }
  char current() const { return document[index]; }
  bool startsWith(std::string_view text) const { return document.substr(index, text.size()) == text; }

  void advance() {
    const char c = document[index++];
    if (c == '\n') {
      at = {at.line + 1, 1};
    } else if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) {
      ++at.column;
    }
  }

  void advance(size_t count) {
    for (; count > 0 && !atEnd(); --count) advance();
  }

  bool fail(ScreeningProblem& problem, std::string message) const {
    problem = {at, std::move(message)};
    return false;
  }
};

bool findMalformedUtf8(std::string_view document, ScreeningProblem& problem) {
  Scanner scanner{document};
  while (!scanner.atEnd()) {
    size_t next = scanner.index;
    const bool replacement = nextUtf8Character(document, next) == kReplacementCharacter;
    if (replacement && !scanner.startsWith("\xEF\xBF\xBD")) {
      scanner.fail(problem, tr("this file is not UTF-8 text (line {} is the first that is not): save the file as "
                               "UTF-8",
                               scanner.at.line));
      return true;
    }
    scanner.advance(next - scanner.index);
  }
  return false;
}

// Whether a quote after this character opens a text for toml++. After anything else (`12"`,
// `1'`, `-"`) it reads the quote as part of a value that is not a text, and so is everything
// after it; in TOML a quoted text never stands there.
bool opensText(char previous) {
  return previous == '\n' || previous == '\r' || previous == ' ' || previous == '\t' || previous == '=' ||
         previous == '[' || previous == ',' || previous == '{';
}

// After a backslash in a text ("\" text). In a multi-line one, a backslash before blanks ends
// its line, and toml++ then tests the first character after the blanks for a space.
bool screenEscape(Scanner& scanner, bool multiLine, ScreeningProblem& problem) {
  const Scanner backslash = scanner;
  scanner.advance();
  if (scanner.atEnd()) return true;
  if (!isAscii(scanner.current())) {
    return backslash.fail(problem, tr("a backslash before a character outside ASCII is not an escape: write \\\\ "
                                      "for a backslash"));
  }
  if (!multiLine || !isBlank(scanner.current())) {
    scanner.advance();
    return true;
  }
  while (!scanner.atEnd() && isBlank(scanner.current())) scanner.advance();
  if (!scanner.atEnd() && !isAscii(scanner.current())) {
    return scanner.fail(problem, tr("after a backslash that ends a line, the text cannot go on with a character "
                                    "outside ASCII: remove that backslash and join the lines"));
  }
  return true;
}

// From the opening quote to after the closing quotes (a multi-line text may end on up to five),
// the line break of an unclosed one-line text, or the end.
bool screenQuotedText(Scanner& scanner, ScreeningProblem& problem) {
  const char quote = scanner.current();
  const std::string three(3, quote);
  const bool multiLine = scanner.startsWith(three);
  scanner.advance(multiLine ? 3 : 1);
  while (!scanner.atEnd()) {
    const char c = scanner.current();
    if (quote == '"' && c == '\\') {
      if (!screenEscape(scanner, multiLine, problem)) return false;
    } else if (c == '\n' && !multiLine) {
      return true;
    } else if (c != quote) {
      scanner.advance();
    } else if (!multiLine) {
      scanner.advance();
      return true;
    } else {
      size_t run = 0;
      while (scanner.startsWith(std::string(run + 1, quote))) ++run;
      scanner.advance(run >= 3 ? std::min<size_t>(run, 5) : run);
      if (run >= 3) return true;
    }
  }
  return true;
}

// toml++ reads each part of a dotted key (`a.b.c = 1`, `[a.b.c]`) one level deeper in its
// own stack, which a key of some hundred thousand parts overflows. A description's keys have
// one or two parts; a value has at most one dot (1.5) and lies between = and , or the line's end.
constexpr int kMaxDotsInKey = 64;

bool endsDottedRun(char c) { return c == '=' || c == ',' || c == '{' || c == '}' || c == '\n'; }

bool screenOutsideQuotes(std::string_view document, ScreeningProblem& problem) {
  Scanner scanner{document};
  int dots = 0;
  while (!scanner.atEnd()) {
    const char c = scanner.current();
    const bool quoteOpensText =
        (c == '"' || c == '\'') && (scanner.index == 0 || opensText(document[scanner.index - 1]));
    if (endsDottedRun(c)) dots = 0;
    if (c == '.' && ++dots > kMaxDotsInKey) {
      return scanner.fail(problem, tr("this key has more than {} parts between dots: a quiz description's keys have "
                                      "one or two",
                                      kMaxDotsInKey + 1));
    }
    if (c == '#') {
      while (!scanner.atEnd() && scanner.current() != '\n') scanner.advance();
    } else if (quoteOpensText) {
      if (!screenQuotedText(scanner, problem)) return false;
    } else if (!isAscii(c)) {
      // Most often a text typed without quotes, or between curly quotes.
      if (const std::optional<TomlMistake> mistake = recognizeTomlMistake(document, scanner.at)) {
        problem = {mistake->position, mistake->message};
        return false;
      }
      return scanner.fail(problem, tr("a character outside ASCII stands outside quotes: only quoted texts and "
                                      "comments may hold one"));
    } else {
      scanner.advance();
    }
  }
  return true;
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view document) {
  return document.substr(0, kByteOrderMark.size()) == kByteOrderMark ? document.substr(kByteOrderMark.size())
                                                                       : document;
}

std::string asciiShadow(std::string_view document) {
  std::string shadow;
  shadow.reserve(document.size());
  for (char c : document) {
    if (isAscii(c)) {
      shadow += c;
    } else if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) {
      shadow += 'x';  // the first byte of a character; the bytes that continue it are dropped
    }
  }
  return shadow;
}

bool screenDescription(std::string_view document, ScreeningProblem& problem) {
  if (findMalformedUtf8(document, problem)) return false;
  return screenOutsideQuotes(document, problem);
}

}  // namespace zorvi
