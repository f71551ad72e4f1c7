// The pictures and media of a quiz as player resources: checked the way the player will read
// them, each problem named with its question and file.
#pragma once

#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"
#include "authoring/packing/quiz_packing.h"

namespace zorvi {

// The most that a quiz's pictures and media may come to, as stored in the player. A PE file's
// sizes are 32-bit, so 4 GB is the hard ceiling; zorvi holds a quiz a few times over while it
// builds one, and a .exe to hand out to pupils has no use for more.
constexpr uint64_t kMaxQuizFileBytes = 100'000'000;

// Adds the files that the layout and reward mode use; files they do not use are left out.
void packQuestionFiles(const QuizDescription& description, PackedQuiz& packed, Diagnostics& diagnostics);

}  // namespace zorvi
