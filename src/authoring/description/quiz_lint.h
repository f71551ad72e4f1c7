// Warnings about a description that packs fine but will not play as its author expects: fields
// the layout or reward mode never shows.
#pragma once


#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"

namespace zorvi {

// Only what the description sets is told of: the player's own texts (its link and footer, for a
// quiz that sets none) are the build's, which an author cannot change.
void lintQuizDescription(const QuizDescription& description, Diagnostics& diagnostics);

}  // namespace zorvi
