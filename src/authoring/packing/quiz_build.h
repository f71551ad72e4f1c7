// A quiz description read, checked and packed into a copy of the player, in memory: what
// `zorvi build` writes, and what `zorvi check` tries without writing.
#pragma once

#include <string>

#include "authoring/description/diagnostics.h"
#include "authoring/description/quiz_description.h"
#include "authoring/files/bytes.h"
#include "authoring/packing/quiz_packing.h"

namespace zorvi {

struct BuiltQuiz {
  QuizDescription description;
  PackedQuiz packed;
  Bytes image;  // the player with the quiz inside
};

// Reads, checks and packs the description at `path` into a copy of `player`, writing nothing.
// Every problem lands in `diagnostics`; `built` is complete when none is an error. `remembered`:
// the pictures prepared before, as packQuestionFiles takes them.
void buildQuiz(const std::string& path, const Bytes& player, RunTool convert, BuiltQuiz& built,
               Diagnostics& diagnostics, PreparedPictures* remembered = nullptr);

// Puts the packed resources, and the quiz's own link and footer, into a copy of the player.
// Their bytes are lent to the resource list and given back, which spares a copy of every
// picture and sound.
bool packIntoPlayer(const Bytes& player, PackedQuiz& packed, Bytes& image, Diagnostics& diagnostics);

}  // namespace zorvi
