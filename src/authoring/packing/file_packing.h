// The pictures and media of a quiz as player resources: checked the way the player will read
// them, each problem named with its question and file.
#pragma once

#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"
#include "authoring/packing/quiz_packing.h"

namespace zorvi {

// Whether the layout and reward mode show each kind of file.
bool layoutShowsPictures(const QuizDescription& description);
bool layoutShowsRewardPictures(const QuizDescription& description);
bool layoutPlaysMedia(const QuizDescription& description);

// Adds the files that the layout and reward mode use; files they do not use are left out.
void packQuestionFiles(const QuizDescription& description, PackedQuiz& packed, Diagnostics& diagnostics);

}  // namespace zorvi
