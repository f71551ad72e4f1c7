// Warnings about a description that packs fine but will not play as its author expects: fields
// the layout or reward mode never shows, and answers that no player can ever match.
#pragma once

#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"

namespace zorvi {

// The longest text a player can type into an answer field.
constexpr size_t kAnswerFieldLength = 55;

void lintQuizDescription(const QuizDescription& description, Diagnostics& diagnostics);

}  // namespace zorvi
