// The pictures and media of a quiz as player resources: checked the way the player will read
// them, each problem named with its question and file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"
#include "authoring/packing/quiz_packing.h"
#include "authoring/pictures/picture_fitting.h"

namespace zorvi {

// The most that a quiz's pictures and media may come to, as stored in the player. A PE file's
// sizes are 32-bit, so 4 GB is the hard ceiling; zorvi holds a quiz a few times over while it
// builds one, and a .exe to hand out to pupils has no use for more.
constexpr uint64_t kMaxQuizFileBytes = 100'000'000;

// Pictures prepared before (JPEG, BMP and GIF: decoded, turned and fitted), by the path of their
// file and the box they were fitted into, for a caller that packs the same quiz again and again
// (the atelier, at every change) and forgets a file's pictures whenever it changes that file.
struct PreparedPictures {
  struct Prepared {
    std::string problem;  // empty: prepared
    PreparedPicture picture;
  };
  // The file's path, normal (lexically_normal) → the box (a card's: its width and 0; a reward
  // picture's: the size its card's picture is shown at) → what preparing it gave.
  std::map<std::string, std::map<std::pair<int32_t, int32_t>, Prepared>> byFile;
};

// Adds the files that the layout and reward mode use; files they do not use are left out. A WAV
// in a compressed encoding, which the player refuses to play, is converted to PCM with ffmpeg or
// sox through `convert`; where neither is installed (or `convert` is null) it is stored as it is,
// with a warning. With `remembered`, pictures prepared before are taken from it, and the others
// kept in it.
void packQuestionFiles(const QuizDescription& description, RunTool convert, PackedQuiz& packed,
                       Diagnostics& diagnostics, PreparedPictures* remembered = nullptr);

}  // namespace zorvi
