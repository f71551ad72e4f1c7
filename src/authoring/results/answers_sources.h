// The files a teacher names for a class report: answers files, folders searched through, and ZIP
// archives of them (a learning platform's "download all submissions"), each file with the names
// the pupil is told from.
#pragma once

#include <string>
#include <vector>

#include "authoring/files/bytes.h"
#include "authoring/results/answers_screening.h"

namespace zorvi {

struct FoundFile {
  std::string source;      // how the report names it: "6B/Camille/capitales.txt", "envoi.zip: Camille/capitales.txt"
  std::string fileName;    // UTF-8, without its folder
  std::string folderName;  // the folder that holds it; for the top of an archive, the archive's name
  Bytes bytes;
  FileRejection rejection = FileRejection::kNone;  // found unusable before it is read as answers
};

// What one path named on the command line gave.
struct NamedPath {
  std::string path;
  bool exists = true;
  std::string problem;     // English: why the path itself cannot be used (a damaged archive, ...)
  std::vector<FoundFile> files;
};

// Every file under `path`, in name order. A named file is read whatever its name; inside folders
// and archives only .txt files are read, and the other files are listed as not being text; archives
// are opened wherever they lie, but not those inside archives. The files of `quizOwnFiles` (the
// quiz's description, the pictures and media it names, what zorvi makes of it) are left out of
// folders without a word: they lie beside the answers, but no one takes them for answers.
NamedPath gatherAnswersFiles(const std::string& path, const std::vector<std::string>& quizOwnFiles);

}  // namespace zorvi
