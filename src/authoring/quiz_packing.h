// Turning a checked quiz description into the resources that carry it inside the player.
#pragma once

#include <string>
#include <vector>

#include "authoring/pe_resources.h"
#include "authoring/quiz_description.h"
#include "content/quiz_model.h"

namespace zorvi {

constexpr char kContentResourceType[] = "PATCH";
constexpr uint16_t kQuizContentId = 104;
constexpr uint16_t kCodeListId = 105;

// One resource to put into the player, with what the tool tells the author about it.
struct PackedResource {
  Resource resource;
  std::string label;     // "QuizContent", "CodeList"
  size_t plainSize = 0;  // its size before compression
};

struct PackedQuiz {
  std::vector<PackedResource> resources;
};

// The record the player will load from this description.
void fillQuizModel(const QuizDescription& description, QuizModel& quiz);

// The "PATCH" 104 and 105 resources, LZW-encoded and, when the description asks for it,
// scrambled with `key`. False, with the reason in `error`, when the content does not fit.
bool packQuiz(const QuizDescription& description, const char* key, PackedQuiz& packed, std::string& error);

}  // namespace zorvi
