// Which colours the question panel gives its static controls, told from their identifiers: labels
// standing on the quiz's background, verdict labels coloured by their verdict, pale question texts.
#pragma once

namespace zorvi {

enum class StaticColour {
  background,     // numbers, captions, reward labels: transparent on the quiz's background
  verdict,        // verdict labels: a brush chosen by the verdict text
  questionText,   // the list layout's question texts
  systemDefault,  // pictures, player hosts: left to the dialog
};

// `fieldCount` is the number of answer slots, questions × answers per question.
StaticColour staticColourOf(int controlId, int fieldCount);

}  // namespace zorvi
