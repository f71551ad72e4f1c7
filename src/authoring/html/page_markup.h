// The page as a pupil first sees it, inside its #zorvi element: the header, one row or card per
// question and the footer, written by zorvi html so that the browser shows it while it reads the
// page. This is the one place that makes these elements: the page's script (src/web/view.js)
// takes them over, by their ids, classes and data attributes, and only writes into them what
// the game says.
#pragma once

#include <string>
#include <vector>

#include "authoring/description/quiz_description.h"
#include "authoring/html/page_files.h"
#include "core/game/quiz_game.h"

namespace zorvi {

// The texts the header shows besides the description's own, UTF-8 to be.
struct PageTexts {
  std::string link;    // code page 1252, as the description or the default gives it
  std::string footer;  // the same
};

// Appends the markup of `game`, a game of the description's quiz as it starts: its fields, verdicts,
// score and code. Each card's picture and media move out of `files` into the markup.
void appendQuizMarkup(std::string& out, const QuizDescription& description, const PageTexts& texts,
                      const QuizGame& game, std::vector<QuestionFiles>& files);

// The quiz's own colours, its background and the text colour the page writes on it, as the
// body's attributes: data of the page, so that its style sheet, and the policy that names it, are
// the same for every quiz (a preview framed under another page's policy keeps them).
std::string bodyColourAttributes(const QuizDescription& description);

}  // namespace zorvi
