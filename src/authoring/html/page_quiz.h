// Everything a quiz page carries, from a checked description: the content streams the game in
// WebAssembly reads, the texts the view shows, and the pictures and media as data addresses.
#pragma once

#include <string>
#include <vector>

#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"
#include "authoring/html/page_media.h"
#include "authoring/packing/quiz_packing.h"

namespace zorvi {

struct PageQuiz {
  std::string json;                // the quiz for the page's script, UTF-8, safe inside <script>
  std::vector<std::string> notes;  // what became of each file, for the author
  size_t fileBytes = 0;            // the pictures' and media's bytes, before base64
};

// `name` is the page's own (the answers file it saves is NAME.txt). With `platform`, the page
// looks for a learning platform's SCORM API and reports to it. Problems land in `diagnostics`;
// the page is usable when no error was added.
void makePageQuiz(const QuizDescription& description, const std::string& name, RunTool run, PageQuiz& page,
                  Diagnostics& diagnostics, bool platform = false);

// Warns at each card whose media a page could not carry, as zorvi html would stop there.
void checkPageMedia(const QuizDescription& description, const PackedQuiz& packed, RunTool run,
                    Diagnostics& diagnostics);

}  // namespace zorvi
