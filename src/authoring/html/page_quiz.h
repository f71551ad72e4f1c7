// Everything a quiz page carries, from a checked description: its first screen as markup, with
// the cards' pictures and media as data addresses, and the data of the game in WebAssembly: the
// content streams and the reward pictures.
#pragma once

#include <string>
#include <vector>

#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"
#include "authoring/html/page_media.h"
#include "authoring/packing/quiz_packing.h"

namespace zorvi {

struct PageQuiz {
  std::string title;               // UTF-8
  std::string bodyColours;         // the body's attributes that give the quiz's colours
  std::string markup;              // what the page shows inside #zorvi before its script runs, UTF-8
  std::string json;                // the quiz's data for the page's script, UTF-8, safe inside <script>
  std::vector<std::string> notes;  // what became of each file, for the author
  size_t fileBytes = 0;            // the pictures' and media's bytes, before base64
};

// `name` is the page's own (the answers file it saves is NAME.txt). With `platform`, the page
// looks for a learning platform's SCORM API and reports to it. Problems land in `diagnostics`;
// the page is usable when no error was added. `remembered`: the pictures prepared before, as
// packQuestionFiles takes them.
void makePageQuiz(const QuizDescription& description, const std::string& name, RunTool run, PageQuiz& page,
                  Diagnostics& diagnostics, bool platform = false, PreparedPictures* remembered = nullptr);

// Warns at each card whose media a page could not carry, as zorvi html would stop there.
void checkPageMedia(const QuizDescription& description, const PackedQuiz& packed, RunTool run,
                    Diagnostics& diagnostics);

}  // namespace zorvi
