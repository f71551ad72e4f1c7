#include "authoring/results/pupil_name.h"

#include <cctype>
#include <regex>

namespace zorvi {

namespace {

bool sameAsciiFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name without ".txt" and without the " (2)" a browser adds to a second download.
std::string stemOf(const std::string& fileName) {
  std::string stem = fileName;
  if (stem.size() > 4 && sameAsciiFolded(stem.substr(stem.size() - 4), ".txt")) stem.resize(stem.size() - 4);
  static const std::regex kCopyNumber(R"(^(.*?) ?\(\d+\)$)");
  std::smatch match;
  if (std::regex_match(stem, match, kCopyNumber)) stem = match[1];
  return trimmed(stem);
}

std::string folderPupil(const std::string& folderName) {
  static const std::regex kSubmission(R"(^(.*?)_\d+_assignsubmission_[A-Za-z]+_?$)");
  std::smatch match;
  return trimmed(std::regex_match(folderName, match, kSubmission) ? std::string(match[1]) : folderName);
}

bool startsWithFolded(const std::string& text, const std::string& start) {
  return text.size() > start.size() && sameAsciiFolded(text.substr(0, start.size()), start);
}

}  // namespace

std::string pupilNameOf(const std::string& quizName, const std::string& fileName, const std::string& folderName) {
  const std::string stem = stemOf(fileName);
  // A folder named after the quiz holds the quiz, not a pupil's answers.
  const std::string folder = folderPupil(folderName);
  const std::string byFolder = sameAsciiFolded(folder, quizName) ? std::string() : folder;
  if (sameAsciiFolded(stem, quizName)) return byFolder;
  // The page's "Sauver": "capitales - Camille", and "Capitales 6B - Camille" from a page of another name.
  const std::string pageForm = quizName + " - ";
  const size_t dash = startsWithFolded(stem, pageForm) ? quizName.size() : stem.rfind(" - ");
  if (dash != std::string::npos && !trimmed(stem.substr(dash + 3)).empty()) return trimmed(stem.substr(dash + 3));
  // "capitales-Camille", "capitales_Camille", but not "Capitales de l'Europe": a page's own name.
  if (startsWithFolded(stem, quizName)) {
    const std::string rest = stem.substr(quizName.size());
    const size_t name = rest.find_first_not_of(" -_");
    const bool separated = rest.find_first_of("-_") < name;
    if (separated && name != std::string::npos) return trimmed(rest.substr(name));
  }
  // The program's file, renamed with the program, in the pupil's folder; in the quiz's folder, the
  // file's own name is the pupil's.
  return byFolder.empty() ? stem : byFolder;
}

}  // namespace zorvi
