/*
 * Gathers the files that may hold pupils' answers from one path: a folder with all below it, a zip
 * archive, or a single file. Each candidate becomes a FoundFile with its bytes or the reason it
 * was set aside, so that a file that cannot be used still appears in the list. A folder search
 * sends each file to the archive reader, the disk reader or a plain rejection according to its
 * extension. Nothing is judged here by its content; the later stages get the bytes as read.
 */
#include "authoring/results/answers_sources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "authoring/archive/zip_archive.h"
#include "authoring/files/file_bytes.h"
#include "authoring/language/translation.h"

namespace zorvi {

namespace {

namespace fs = std::filesystem;

// Larger than any archive of a class's answers, which a platform gives with everything else handed in.
constexpr uint64_t kArchiveReadLimit = 1ull << 30;

// Only `name` is folded, so `suffix` must be given in lower case: "A.TXT" matches ".txt". The
// length test keeps the iterator below from starting before the name.
bool endsWithFolded(const std::string& name, const char* suffix) {
  const std::string tail(suffix);
  if (name.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool isTextName(const std::string& name) { return endsWithFolded(name, ".txt"); }
bool isArchiveName(const std::string& name) { return endsWithFolded(name, ".zip"); }

FoundFile fileOnDisk(const fs::path& path, const std::string& source) {
  FoundFile found;
  found.source = source;
  found.fileName = path.filename().u8string();
  // Made absolute first, since a bare "a.txt" has no parent path of its own and would give an
  // empty folder name.
  found.folderName = fs::absolute(path).parent_path().filename().u8string();
  switch (readFileUpTo(path.u8string(), kAnswersFileReadLimit, found.bytes)) {
    case ReadResult::kOk: break;
    case ReadResult::kTooLarge: found.rejection = FileRejection::kTooLarge; break;
    default: found.rejection = FileRejection::kUnreadable; break;
  }
  return found;
}

// The entries of an archive; `problem` says why none could be read.
void gatherArchive(const fs::path& path, const std::string& source, std::vector<FoundFile>& files,
                   std::string& problem) {
  Bytes archive;
  const ReadResult read = readFileUpTo(path.u8string(), kArchiveReadLimit, archive);
  if (read != ReadResult::kOk) {
    // Both early returns come before the first push_back, so a set `problem` means that this
    // archive added nothing to `files`.
    problem = read == ReadResult::kTooLarge ? toTranslate("is too large") : toTranslate("cannot be read");
    return;
  }
  std::vector<ZipEntry> entries;
  const ZipResult listed = listZipEntries(archive, entries);
  if (listed != ZipResult::kOk) {
    problem = describeZipResult(listed);
    return;
  }
  // Sorted by name, so that the list does not depend on the order in which the archive was packed.
  std::sort(entries.begin(), entries.end(), [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
  // Stands in as the folder name of entries at the top level: "class.zip" gives "class".
  const std::string archiveName = path.stem().u8string();
  for (const ZipEntry& entry : entries) {
    if (entry.folder) continue;
    FoundFile found;
    found.source = source + ": " + entry.name;
    const size_t slash = entry.name.rfind('/');
    found.fileName = slash == std::string::npos ? entry.name : entry.name.substr(slash + 1);
    if (slash == std::string::npos) {
      found.folderName = archiveName;
    } else {
      // Takes the innermost folder alone. For "a/bc/d.txt", slash is 4 and before is 1, so
      // substr(2, 2) gives "bc"; for "bc/d.txt" there is no earlier slash and the name starts at
      // 0.
      const size_t before = entry.name.rfind('/', slash - 1);
      found.folderName = entry.name.substr(before == std::string::npos ? 0 : before + 1,
                                           slash - (before == std::string::npos ? 0 : before + 1));
    }
    // Set aside by name without being unpacked. This includes a zip inside the zip, which is not
    // opened.
    if (!isTextName(found.fileName)) {
      found.rejection = FileRejection::kNotText;
    } else {
      // A failure here marks this entry alone, and the loop goes on with the others.
      switch (readZipEntry(archive, entry, kAnswersFileReadLimit, found.bytes)) {
        case ZipResult::kOk: break;
        case ZipResult::kTooLarge: found.rejection = FileRejection::kTooLarge; break;
        default: found.rejection = FileRejection::kUnreadable; break;
      }
    }
    files.push_back(std::move(found));
  }
}

// Asks the file system whether two paths lead to the same file, so different spellings and links
// match too. An error counts as no match, and the file stays in the list.
bool isAnyOf(const fs::path& path, const std::vector<fs::path>& others) {
  std::error_code failure;
  return std::any_of(others.begin(), others.end(),
                     [&](const fs::path& other) { return fs::equivalent(path, other, failure); });
}

void gatherFolder(const fs::path& folder, const std::vector<std::string>& quizOwnFiles, std::vector<FoundFile>& files) {
  std::vector<fs::path> passedOver;
  for (const std::string& own : quizOwnFiles) {
    std::error_code absent;
    // Files that do not exist are dropped here, since there is nothing to compare with them.
    if (fs::is_regular_file(fs::u8path(own), absent)) passedOver.push_back(fs::u8path(own));
  }
  std::vector<fs::path> paths;
  std::error_code failure;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, failure), end;
       !failure && it != end; it.increment(failure)) {
    // The quiz's own files are left out before any look at their names, so they are not even
    // listed as rejected.
    if (it->is_regular_file(failure) && !isAnyOf(it->path(), passedOver)) paths.push_back(it->path());
  }
  // Directory iteration has no promised order; sorting gives the same list on each run over the
  // same files.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    const std::string name = path.filename().u8string();
    const std::string source = path.lexically_normal().generic_u8string();
    if (isArchiveName(name)) {
      std::string problem;
      gatherArchive(path, source, files, problem);
      // In a folder search an archive's failure becomes one kUnreadable entry, whatever the
      // reason, and the other files are still gathered.
      if (!problem.empty()) {
        FoundFile archive;
        archive.source = source;
        archive.fileName = name;
        archive.rejection = FileRejection::kUnreadable;
        files.push_back(std::move(archive));
      }
    } else if (isTextName(name)) {
      files.push_back(fileOnDisk(path, source));
    } else {
      FoundFile other;
      other.source = source;
      other.fileName = name;
      other.rejection = FileRejection::kNotText;
      files.push_back(std::move(other));
    }
  }
}

}  // namespace

NamedPath gatherAnswersFiles(const std::string& path, const std::vector<std::string>& quizOwnFiles) {
  NamedPath named;
  named.path = path;
  const fs::path where = fs::u8path(path);
  switch (fileKindOf(path)) {
    case FileKind::kDirectory: gatherFolder(where, quizOwnFiles, named.files); break;
    case FileKind::kRegular:
      if (isArchiveName(path)) {
        gatherArchive(where, path, named.files, named.problem);
      } else {
        // A file named directly is read whatever its extension, while in a folder or archive a
        // name without .txt is set aside.
        named.files.push_back(fileOnDisk(where, path));
      }
      break;
    case FileKind::kMissing: named.exists = false; break;
    default: named.problem = describeFileKind(fileKindOf(path)); break;
  }
  return named;
}

}  // namespace zorvi
