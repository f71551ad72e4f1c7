// A quiz the atelier is given whole, to make again: a .zip of its description and files, or a
// quiz program made by zorvi, read as `zorvi unpack` reads it.
#pragma once

#include <string>
#include <vector>

#include "authoring/files/bytes.h"
#include "authoring/packing/quiz_unpacking.h"

namespace zorvi {

struct OpenedQuiz {
  std::string descriptionName;  // as the archive or program names it: "capitales.toml"
  std::string description;      // UTF-8 TOML
  std::vector<UnpackedFile> files;  // by the names the description gives them
  std::vector<std::string> notes;   // what the author should know about it
};

// NAME ends .zip (in any case): the one .toml of the archive, at its top or in one folder, and
// the files it names, from its folder (by another letter case when that is all there is). NAME ends .exe: the quiz of a program made by zorvi, its
// description named after the program. False, with the reason, when it is neither or cannot be
// read.
bool openQuiz(const std::string& name, const Bytes& bytes, OpenedQuiz& opened, std::string& error);

}  // namespace zorvi
