// Reading a packed quiz back out of a player: its content, link and footer, pictures and media,
// and the description that builds the same quiz again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "authoring/files/bytes.h"
#include "authoring/packing/player_block.h"
#include "core/content/quiz_model.h"

namespace zorvi {

// The files of question j, by the names the description gives them (empty: none).
struct QuestionFileNames {
  std::string picture;
  std::string rewardPicture;
  std::string media;
};

struct UnpackedFile {
  std::string name;  // relative to the description's folder
  Bytes bytes;
};

struct UnpackedQuiz {
  std::unique_ptr<QuizModel> quiz = std::make_unique<QuizModel>();
  bool scrambled = true;
  bool hasLinkAndFooter = false;  // false: the player's block was not found
  LinkAndFooter linkAndFooter;
  std::vector<QuestionFileNames> fileNames;  // one per question
  std::vector<UnpackedFile> files;
  std::vector<std::string> notes;  // what the author should know about the result
};

// Reads a player built with `key`; false, with the reason in plain words, when it holds no quiz
// that zorvi can describe.
bool unpackQuiz(const Bytes& image, const char* key, UnpackedQuiz& unpacked, std::string& error);

// The description (UTF-8 TOML) of an unpacked quiz, in the documented key order, with only the
// keys whose value differs from what a description leaves out. `defaults` are the link and
// footer a quiz gets when it names none.
std::string describeUnpackedQuiz(const UnpackedQuiz& unpacked, const LinkAndFooter& defaults);

}  // namespace zorvi
