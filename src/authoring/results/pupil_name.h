// Whose answers a file holds, read from where it lies: "capitales - Camille.txt" is Camille's, and
// a file with the quiz's own name ("capitales.txt") is the pupil's whose folder holds it, as a
// school share or a learning platform's "download all submissions" archive gives them. Whether
// the file is an answers file of the quiz at all is for its content to say, not its name: a page
// or program handed out under another name writes its files under that name.
#pragma once

#include <string>

namespace zorvi {

// The pupil's name (UTF-8), or an empty text when no name can be told. `quizName` is the quiz's
// own ("capitales"), `fileName` the file's without its folder, `folderName` the name of the folder
// that holds it (empty at the top of an archive). A file of another name is read as the page's
// "Sauver" names them ("Capitales 6B - Camille.txt": after the last " - "), else as the program's
// file in the pupil's folder. A folder named after the quiz is no pupil's: a file there is named
// after its pupil. Case does not count in the quiz's name, as on Windows; a browser's " (2)" after
// a name downloaded twice, and a platform's "_12345_assignsubmission_file" after a pupil's
// folder, are not the pupil's.
std::string pupilNameOf(const std::string& quizName, const std::string& fileName, const std::string& folderName);

}  // namespace zorvi
