// Which colours the question panel gives its static controls: labels standing on the quiz's
// background, verdict labels coloured by their verdict, pale question texts.
#pragma once

#include <cstdint>

namespace zorvi {

enum class StaticColour {
  background,     // numbers, captions, reward labels: transparent on the quiz's background
  verdict,        // verdict labels: a brush chosen by the verdict text
  questionText,   // the list layout's question texts
  systemDefault,  // pictures, player hosts: left to the dialog
};

// `fieldCount` is the number of answer slots, questions × answers per question.
StaticColour staticColourOf(int controlId, int fieldCount);

// Black text on a background whose red or green part is above 69, white text otherwise.
bool blackTextOn(uint8_t red, uint8_t green);

}  // namespace zorvi
