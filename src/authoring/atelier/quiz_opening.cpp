/*
 * Turns one whole file, its kind told by the extension of its name, into an OpenedQuiz. For a .zip
 * it lists the entries, settles on a single description, parses that to learn which files it
 * names, and reads just those. For a .exe it unpacks the quiz and writes a description back from
 * what it held. The archive path fills `opened` step by step, so after a false return it may hold
 * part of a quiz and must not be used.
 */
#include "authoring/atelier/quiz_opening.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "authoring/archive/zip_archive.h"
#include "authoring/description/quiz_description.h"
#include "authoring/language/translation.h"
#include "authoring/packing/file_packing.h"
#include "authoring/packing/player_block.h"
#include "core/content/scramble.h"

namespace zorvi {

namespace {

namespace fs = std::filesystem;

// A description is a short text; anything larger is not read from the archive.
constexpr uint64_t kLargestDescription = 2u << 20;

std::string lowerAscii(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // the bytes of accented UTF-8 letters are where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// ".zip", ".ZIP" or ".Zip": Windows shows names in the case they were given.
bool hasExtension(const fs::path& name, const char* wanted) {
  // Only the name's side is lowered, so `wanted` must come in lower case, with its dot.
  return lowerAscii(name.extension().u8string()) == wanted;
}

bool isDescription(const ZipEntry& entry) {
  if (entry.folder || entry.name.rfind("__MACOSX/", 0) == 0) return false;  // what a Mac's archiver adds
  const fs::path name = fs::u8path(entry.name);
  // Counts the parts of the path: "capitales.toml" has one and "capitales/capitales.toml" two,
  // while "a/b/quiz.toml" has three and lies too deep.
  return hasExtension(name, ".toml") && std::distance(name.begin(), name.end()) <= 2;
}

// The archive's entry of that name ("capitales/paris.jpg"); else the one whose name differs only
// in letter case ("capitales/Paris.JPG"), which the quiz found on Windows, where it was made.
const ZipEntry* entryNamed(const std::vector<ZipEntry>& entries, const std::string& name) {
  const ZipEntry* found = nullptr;
  for (const ZipEntry& entry : entries) {
    if (entry.folder) continue;
    if (entry.name == name) return &entry;
    // Kept while the loop goes on, since an exact match further down must win; among several that
    // differ only in case, the first listed is taken.
    if (found == nullptr && lowerAscii(entry.name) == lowerAscii(name)) found = &entry;
  }
  return found;
}

bool readEntry(const Bytes& archive, const ZipEntry& entry, uint64_t limit, Bytes& bytes, std::string& error) {
  const ZipResult result = readZipEntry(archive, entry, limit, bytes);
  if (result != ZipResult::kOk) error = entry.name + " " + tr(describeZipResult(result));
  return result == ZipResult::kOk;
}

bool openQuizArchive(const Bytes& archive, OpenedQuiz& opened, std::string& error) {
  std::vector<ZipEntry> entries;
  const ZipResult listed = listZipEntries(archive, entries);
  if (listed != ZipResult::kOk) {
    error = tr(describeZipResult(listed));
    return false;
  }
  std::vector<const ZipEntry*> descriptions;
  for (const ZipEntry& entry : entries) {
    // These pointers lead into `entries`, which must not change from here on.
    if (isDescription(entry)) descriptions.push_back(&entry);
  }
  if (descriptions.empty()) {
    error = tr("holds no quiz description: a .toml file at its top or in one folder");
    return false;
  }
  if (descriptions.size() > 1) {
    std::string names;
    for (const ZipEntry* entry : descriptions) names += (names.empty() ? "" : ", ") + entry->name;
    error = tr("holds several quiz descriptions ({}): leave one", names);
    return false;
  }
  const ZipEntry& description = *descriptions.front();
  Bytes text;
  if (!readEntry(archive, description, kLargestDescription, text, error)) return false;
  const fs::path path = fs::u8path(description.name);
  opened.descriptionName = path.filename().u8string();
  opened.description.assign(text.begin(), text.end());
  // The names it gives, read from its own folder; the checker says later what is missing.
  Diagnostics ignored;
  // Parsed only to learn the file names: its diagnostics are dropped, so a description with
  // mistakes in it can still be opened and corrected.
  const QuizDescription quiz = parseQuizDescription(opened.description, "", ignored);
  // "capitales/capitales.toml" gives "capitales/", and a .toml at the top gives an empty text, so
  // folder + name is a full entry name in both cases.
  const std::string folder = path.has_parent_path() ? path.parent_path().u8string() + "/" : "";
  for (const std::string& named : filesNamedIn(quiz)) {
    // Entries are looked up by text, so the name is first brought to one form:
    // "./photos/../paris.jpg" becomes "paris.jpg", with forward slashes.
    const std::string name = fs::u8path(named).lexically_normal().generic_u8string();
    const ZipEntry* entry = entryNamed(entries, folder + name);
    if (entry == nullptr) continue;
    UnpackedFile file{name, {}};
    if (!readEntry(archive, *entry, kMaxQuizFileBytes, file.bytes, error)) return false;
    // The two names can differ only in letter case, so the folder has the same length in both and
    // substr cuts exactly that: "capitales/Paris.JPG" leaves "Paris.JPG" for the note.
    if (entry->name != folder + name) {
      opened.notes.push_back(tr("{} is taken as {}, the name the description gives it", entry->name.substr(folder.size()),
                                name));
    }
    opened.files.push_back(std::move(file));
  }
  return true;
}

bool openQuizProgram(const std::string& name, const Bytes& program, OpenedQuiz& opened, std::string& error) {
  UnpackedQuiz unpacked;
  if (!unpackQuiz(program, contentKey, unpacked, error)) return false;
  opened.descriptionName = fs::u8path(name).stem().u8string() + ".toml";
  // Written before the next lines move the files and notes out of `unpacked`, as it is made from
  // the whole of it.
  opened.description = describeUnpackedQuiz(unpacked, defaultLinkAndFooter());
  opened.files = std::move(unpacked.files);
  opened.notes = std::move(unpacked.notes);
  return true;
}

}  // namespace

bool openQuiz(const std::string& name, const Bytes& bytes, OpenedQuiz& opened, std::string& error) {
  const fs::path path = fs::u8path(name);
  if (hasExtension(path, ".zip")) return openQuizArchive(bytes, opened, error);
  if (hasExtension(path, ".exe")) return openQuizProgram(name, bytes, opened, error);
  error = tr("is neither a .zip of a quiz description and its files nor a quiz program (.exe) made by zorvi");
  return false;
}

}  // namespace zorvi
