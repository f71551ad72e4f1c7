// Warnings about a description that packs fine but will not play as its author expects: fields
// the layout or reward mode never shows.
#pragma once

#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"

namespace zorvi {

void lintQuizDescription(const QuizDescription& description, Diagnostics& diagnostics);

}  // namespace zorvi
