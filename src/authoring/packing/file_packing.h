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

// Adds the files that the layout and reward mode use; files they do not use are left out. A WAV
// in a compressed encoding, which the player refuses to play, is converted to PCM with ffmpeg or
// sox through `convert`; where neither is installed (or `convert` is null) it is stored as it is,
// with a warning.
void packQuestionFiles(const QuizDescription& description, RunTool convert, PackedQuiz& packed,
                       Diagnostics& diagnostics);

}  // namespace zorvi
