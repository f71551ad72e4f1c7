#include "authoring/description/string_locator.h"

#include "core/text/cp1252.h"

namespace zorvi {

namespace {

struct Cursor {
  std::string_view document;
  size_t offset = 0;
  SourcePosition position{1, 1};

  bool atEnd() const { return offset >= document.size(); }
  bool startsWith(std::string_view text) const { return document.substr(offset).substr(0, text.size()) == text; }
  char peek(size_t ahead = 0) const {
    return offset + ahead < document.size() ? document[offset + ahead] : '\0';
  }

  // Moves over one character; CR LF is one line break, as the parser reads it.
  void advance() {
    if (startsWith("\r\n") || peek() == '\n') {
      offset += peek() == '\r' ? 2 : 1;
      ++position.line;
      position.column = 1;
      return;
    }
    nextUtf8Character(document, offset);
    ++position.column;
  }

  void advance(size_t count) {
    for (size_t i = 0; i < count && !atEnd(); ++i) advance();
  }
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

Cursor cursorAt(std::string_view document, SourcePosition target) {
  Cursor cursor{document};
  while (!cursor.atEnd() && cursor.position.line < target.line) cursor.advance();
  while (!cursor.atEnd() && cursor.position.column < target.column && !isLineBreak(cursor.peek())) {
    cursor.advance();
  }
  return cursor;
}

// A backslash at the end of a line in a multi-line basic string removes itself, the line break
// and the blanks around them; it stands for no character.
void skipLineEndingBackslashes(Cursor& cursor) {
  while (cursor.peek() == '\\') {
    size_t ahead = 1;
    while (isBlank(cursor.peek(ahead))) ++ahead;
    if (!isLineBreak(cursor.peek(ahead))) return;
    cursor.advance(ahead);
    while (!cursor.atEnd() && (isBlank(cursor.peek()) || isLineBreak(cursor.peek()))) cursor.advance();
  }
}

// Number of source characters taken by the escape at the cursor.
size_t escapeLength(char kind) {
  switch (kind) {
    case 'u': return 6;
    case 'U': return 10;
    case 'x': return 4;
    default: return 2;
  }
}

}  // namespace

SourcePosition locateCharacter(std::string_view document, SourcePosition valueStart, size_t index) {
  Cursor cursor = cursorAt(document, valueStart);
  const char quote = cursor.peek();
  if (quote != '"' && quote != '\'') return valueStart;
  const bool basic = quote == '"';
  const bool multiLine = cursor.startsWith(basic ? "\"\"\"" : "'''");
  cursor.advance(multiLine ? 3 : 1);
  // A line break right after the opening delimiter is not part of the value.
  if (multiLine && isLineBreak(cursor.peek())) cursor.advance();

  for (size_t i = 0; !cursor.atEnd(); ++i) {
    if (basic && multiLine) skipLineEndingBackslashes(cursor);
    if (i == index) return cursor.position;
    cursor.advance(basic && cursor.peek() == '\\' ? escapeLength(cursor.peek(1)) : 1);
  }
  return valueStart;
}

}  // namespace zorvi
