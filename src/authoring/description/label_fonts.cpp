#include "authoring/description/label_fonts.h"

namespace zorvi {

namespace {

constexpr int kTabStop = 8;  // a static control expands a tab to eight average characters

int characterWidth(const LabelFont& font, char c) {
  const auto byte = static_cast<uint8_t>(c);
  if (c == '\t') return kTabStop * font.widths['x' - 0x20];
  return byte < 0x20 ? 0 : font.widths[byte - 0x20];
}

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

// Past a line break, counting \r\n as one.
size_t afterLineBreak(std::string_view text, size_t at) {
  return at + (text.compare(at, 2, "\r\n") == 0 ? 2 : 1);
}

}  // namespace

// Lines are filled as a static control fills them: up to the last space that fits, or within a
// word longer than the line.
size_t shownCharacters(std::string_view text, const LabelRoom& room) {
  size_t start = 0;
  for (int line = 1;; ++line) {
    int x = 0;
    size_t end = start;
    size_t lastSpace = std::string_view::npos;
    while (end < text.size() && !isLineBreak(text[end])) {
      const int width = characterWidth(room.font, text[end]);
      if (x + width > room.width) break;
      if (text[end] == ' ') lastSpace = end;
      x += width;
      ++end;
    }
    if (end == text.size()) return text.size();
    const bool lineBreak = isLineBreak(text[end]);
    const bool wrapsAtSpace = !lineBreak && lastSpace != std::string_view::npos;
    if (room.lines == 1) return end;  // clipped where it stands
    if (line == room.lines) return wrapsAtSpace ? lastSpace : end;
    if (lineBreak) {
      start = afterLineBreak(text, end);
    } else if (wrapsAtSpace) {
      start = lastSpace + 1;
    } else {
      start = end > start ? end : start + 1;
    }
  }
}

}  // namespace zorvi
