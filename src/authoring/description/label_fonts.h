// How wide the player draws an author's texts: the character widths of the fonts its labels use,
// as measured under Wine with fonts-wine (scripts/measure-label-fonts), and how much of a text a
// label of a given size shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorvi {

struct LabelFont {
  int lineHeight;        // pixels
  uint8_t widths[224];   // pixels, for the code page 1252 bytes 0x20 to 0xFF
};

// DEFAULT_GUI_FONT: the author, explanation, code and reward labels.
extern const LabelFont kGuiFont;
// The header link: 13 pixels high, underlined.
extern const LabelFont kLinkFont;
// The title: 15 pixels high, bold italic.
extern const LabelFont kTitleFont;
// The question font of the list's prompts and of the answer fields: 15 pixels high, thin.
extern const LabelFont kQuestionFont;
// Room for the text in the header's code box, and the header's width at the window's first size.
extern const int kCodeBoxTextWidth;
extern const int kHeaderWidth;

struct LabelRoom {
  const LabelFont& font;
  int width;   // pixels
  int lines;   // 1: one line, clipped; more: the label wraps at spaces and line breaks
};

// How many characters of a code page 1252 text the label shows, from its start; the text's
// length when it fits.
size_t shownCharacters(std::string_view text, const LabelRoom& room);

}  // namespace zorvi
