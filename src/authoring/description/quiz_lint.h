// Warnings about a description that packs fine but will not play as its author expects: fields
// the layout or reward mode never shows.
#pragma once

#include <string>

#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"

namespace zorvi {

// `defaultLink`: the link the player shows for a quiz that sets none.
void lintQuizDescription(const QuizDescription& description, const std::string& defaultLink, Diagnostics& diagnostics);

}  // namespace zorvi
