// Whose answers a file holds, read from where it lies: "capitales - Camille.txt" is Camille's, and
// a file with the quiz's own name ("capitales.txt") is the pupil's whose folder holds it, as a
// school share or a learning platform's "download all submissions" archive gives them.
#pragma once

#include <string>

namespace zorvi {

// The pupil's name (UTF-8), or an empty text when the file's name belongs to no pupil of this
// quiz. `quizName` is the quiz's own ("capitales"), `fileName` the file's without its folder,
// `folderName` the name of the folder that holds it (empty at the top of an archive). Case does
// not count in the quiz's name, as on Windows; a browser's " (2)" after a name downloaded twice,
// and a platform's "_12345_assignsubmission_file" after a pupil's folder, are not the pupil's.
std::string pupilNameOf(const std::string& quizName, const std::string& fileName, const std::string& folderName);

}  // namespace zorvi
