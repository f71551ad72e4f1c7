// Turning a checked quiz description into the resources that carry it inside the player.
#pragma once

#include <string>
#include <vector>

#include "authoring/description/diagnostics.h"
#include "authoring/pe/pe_resources.h"
#include "authoring/description/quiz_description.h"
#include "authoring/files/converters.h"
#include "core/content/builtin_block.h"
#include "core/content/quiz_model.h"
#include "core/quiz_facts.h"

namespace zorvi {

enum class PackedKind { kQuizContent, kCodeList, kAnswerLists, kPicture, kRewardPicture, kMedia };

// One resource to put into the player, with what the tool tells the author about it.
struct PackedResource {
  Resource resource;
  PackedKind kind = PackedKind::kQuizContent;
  int question = 0;     // j, for the files of a question
  std::string file;     // the file as the author named it
  std::string format;   // "PNG", "a WAV sound", ...
  size_t plainSize = 0;  // the streams' size before compression; a file's own size
};

struct PackedQuiz {
  std::vector<PackedResource> resources;
  // Set when the quiz has its own link or footer: the block that replaces the player's default.
  bool hasBuiltInBlock = false;
  uint8_t builtInBlock[kBuiltInBlockSize] = {};

  size_t count(PackedKind kind) const;
};

// The record the player will load from this description.
void fillQuizModel(const QuizDescription& description, QuizModel& quiz);

// The "PATCH" 104 and 105 streams, and 106 when a question accepts several answers, LZW-encoded
// and, when the description asks for it, scrambled with `key`; the pictures and media that the layout and reward mode show; the built-in block
// when the quiz sets a link or footer (the other text stays the player's own). Every problem
// lands in `diagnostics` (warnings too); the result is usable when no error was added.
// `convert` runs the converters that turn a compressed WAV into PCM (packQuestionFiles); null
// runs none. `remembered`: the pictures prepared before, as packQuestionFiles takes them.
struct PreparedPictures;
void packQuiz(const QuizDescription& description, const char* key, RunTool convert, PackedQuiz& packed,
              Diagnostics& diagnostics, PreparedPictures* remembered = nullptr);

}  // namespace zorvi
