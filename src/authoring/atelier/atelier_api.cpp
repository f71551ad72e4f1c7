#include "authoring/atelier/atelier_api.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <zlib.h>

#include "authoring/archive/zip_archive.h"
#include "authoring/atelier/quiz_opening.h"
#include "authoring/description/answer_trial.h"
#include "authoring/description/quiz_lint.h"
#include "authoring/files/file_bytes.h"
#include "authoring/html/html_page.h"
#include "authoring/html/page_quiz.h"
#include "authoring/language/translation.h"
#include "authoring/packing/file_packing.h"
#include "authoring/packing/quiz_build.h"
#include "authoring/scorm/scorm_package.h"
#include "core/game/game_json.h"

// The player zorvi embeds, compressed as gzip by the build (the module's largest part).
extern "C" const uint8_t zorviPlayerImageGzip[];
extern "C" const uint64_t zorviPlayerImageGzipSize;

namespace fs = std::filesystem;
using namespace zorvi;

// The description and its files lie in a folder of the module's own memory, where the authoring
// code reads them by name as zorvi reads them from the disk.
struct ZorviAtelier {
  fs::path folder;
  std::string description;  // its name, "capitales.toml"
  Language language = Language::kFrench;
  std::string messages;
  Bytes output;
  // Fitting a phone's photo takes the time of a whole check: each is fitted once, until its file
  // is given again.
  PreparedPictures pictures;
};

namespace {

std::string descriptionPath(const ZorviAtelier& atelier) { return (atelier.folder / atelier.description).u8string(); }

std::string quizName(const ZorviAtelier& atelier) { return fs::u8path(atelier.description).stem().u8string(); }

// Names the author's description as the author does: "capitales.toml:3:1: ...".
void keepMessages(ZorviAtelier& atelier, Diagnostics diagnostics) {
  diagnostics.file = atelier.description;
  atelier.messages = formatDiagnostics(diagnostics);
}

// A name inside the quiz's folder: relative, and never climbing out of it.
bool insideFolder(const fs::path& name) {
  if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
  for (const fs::path& part : name) {
    if (part == "..") return false;
  }
  return true;
}

// A folder of its own for each quiz the atelier holds, in turn.
fs::path newFolder() {
  static unsigned made = 0;
  const fs::path folder = fs::path("/atelier") / std::to_string(++made);
  std::error_code failed;
  fs::create_directories(folder, failed);
  return folder;
}

// `name` as quiz.toml gives it, in the folder; false when it cannot be a file of the quiz.
bool putFile(const fs::path& folder, const std::string& name, Bytes bytes) {
  const fs::path relative = fs::u8path(name).lexically_normal();
  if (!insideFolder(relative)) return false;
  const fs::path path = folder / relative;
  std::error_code failed;
  fs::create_directories(path.parent_path(), failed);
  return writeFileBytes(path.u8string(), bytes);
}

void refuse(ZorviAtelier& atelier, const std::string& file, const std::string& reason) {
  atelier.messages = formatDiagnostic(file, {Severity::kError, {}, reason}) + "\n";
}

// What zorvi check says, each message with its place, for an interface that shows it at its field.
std::string checkData(const Diagnostics& diagnostics) {
  std::string json = "[";
  for (const Diagnostic& diagnostic : inFileOrder(diagnostics)) {
    if (json.size() > 1) json += ",";
    json += std::string("{\"severity\":") + (diagnostic.severity == Severity::kError ? "\"error\"" : "\"warning\"");
    json += ",\"line\":" + std::to_string(diagnostic.position.line);
    json += ",\"column\":" + std::to_string(diagnostic.position.column);
    json += ",\"message\":" + jsonString(formatDiagnostic(diagnostics.file, diagnostic)) + "}";
  }
  return json + "]";
}

// The opened quiz as the atelier's own, in a new folder, and what the interface shows of it.
bool replaceQuiz(ZorviAtelier& atelier, const OpenedQuiz& opened, const std::string& data) {
  const fs::path folder = newFolder();
  bool written = putFile(folder, atelier.description, Bytes(opened.description.begin(), opened.description.end()));
  std::string files;
  for (const UnpackedFile& file : opened.files) {
    written = written && putFile(folder, file.name, file.bytes);
    files += (files.empty() ? "" : ",") + jsonString(file.name);
  }
  std::error_code ignored;
  fs::remove_all(written ? atelier.folder : folder, ignored);
  if (!written) return false;
  atelier.folder = folder;
  atelier.pictures = {};
  const std::string json = "{\"description\":" + jsonString(opened.descriptionName) + ",\"quiz\":" + data +
                           ",\"files\":[" + files + "]}";
  atelier.output.assign(json.begin(), json.end());
  for (const std::string& note : opened.notes) atelier.messages += note + "\n";
  return true;
}

// The description and the files it names, in a folder named after the quiz: "capitales/...".
std::vector<ZipFile> quizFiles(const ZorviAtelier& atelier, Bytes description) {
  const std::string folder = quizName(atelier) + "/";
  std::vector<ZipFile> files{{folder + atelier.description, std::move(description)}};
  Diagnostics ignored;
  for (const std::string& named : filesNamedIn(loadQuizDescription(descriptionPath(atelier), ignored))) {
    const fs::path relative = fs::u8path(named).lexically_normal().lexically_relative(atelier.folder);
    if (!insideFolder(relative) || fileKindOf(named) != FileKind::kRegular) continue;
    ZipFile file{folder + relative.generic_u8string(), {}};
    if (readFileBytes(named, file.bytes)) files.push_back(std::move(file));
  }
  return files;
}

// The page's pieces around the quiz's data, of a checked description; false, with the messages,
// when it cannot be a page.
bool makePage(ZorviAtelier& atelier, bool platform, QuizDescription& description, std::string& html) {
  Diagnostics diagnostics;
  description = loadQuizDescription(descriptionPath(atelier), diagnostics);
  PageQuiz page;
  if (!diagnostics.hasErrors()) {
    makePageQuiz(description, quizName(atelier), nullptr, page, diagnostics, platform, &atelier.pictures);
  }
  keepMessages(atelier, diagnostics);
  if (diagnostics.hasErrors()) return false;
  html = wholePage(htmlPage(page, builtInWebAssets()), page);
  return true;
}

// The player, inflated from its gzip stream once (its last four bytes give its size).
const Bytes& playerImage() {
  static const Bytes image = [] {
    const uint8_t* end = zorviPlayerImageGzip + zorviPlayerImageGzipSize;
    Bytes inflated(static_cast<size_t>(end[-4]) | static_cast<size_t>(end[-3]) << 8 | static_cast<size_t>(end[-2]) << 16 |
                   static_cast<size_t>(end[-1]) << 24);
    z_stream stream{};
    stream.next_in = const_cast<uint8_t*>(zorviPlayerImageGzip);
    stream.avail_in = static_cast<uInt>(zorviPlayerImageGzipSize);
    stream.next_out = inflated.data();
    stream.avail_out = static_cast<uInt>(inflated.size());
    const bool whole = inflateInit2(&stream, 16 + MAX_WBITS) == Z_OK && inflate(&stream, Z_FINISH) == Z_STREAM_END;
    inflateEnd(&stream);
    if (!whole) inflated.clear();
    return inflated;
  }();
  return image;
}

// Starts a call: its language, and nothing kept from the one before.
ZorviAtelier& begin(ZorviAtelier* atelier) {
  useLanguage(atelier->language);
  atelier->messages.clear();
  atelier->output.clear();
  return *atelier;
}

}  // namespace

extern "C" {

ZorviAtelier* zorvi_atelier_new(const char* description, int french) {
  const fs::path name = fs::u8path(description);
  if (!insideFolder(name) || name.has_parent_path()) return nullptr;
  // The module starts with a mask that takes every permission away, and files made under it
  // could not be read back.
  umask(022);
  auto* atelier = new ZorviAtelier;
  atelier->folder = newFolder();
  atelier->description = name.u8string();
  atelier->language = french != 0 ? Language::kFrench : Language::kEnglish;
  return atelier;
}

void zorvi_atelier_free(ZorviAtelier* atelier) {
  if (atelier == nullptr) return;
  std::error_code ignored;
  fs::remove_all(atelier->folder, ignored);
  delete atelier;
}

int zorvi_atelier_put_file(ZorviAtelier* atelier, const char* name, const uint8_t* bytes, size_t size) {
  atelier->pictures.byFile.erase((atelier->folder / fs::u8path(name).lexically_normal()).u8string());
  return putFile(atelier->folder, name, Bytes(bytes, bytes + size)) ? 1 : 0;
}

int zorvi_atelier_open(ZorviAtelier* atelier, const char* name, const uint8_t* bytes, size_t size) {
  ZorviAtelier& self = begin(atelier);
  OpenedQuiz opened;
  std::string error;
  if (!openQuiz(name, Bytes(bytes, bytes + size), opened, error)) {
    refuse(self, name, error);
    return 0;
  }
  Diagnostics diagnostics;
  diagnostics.file = opened.descriptionName;
  std::string data;
  if (!descriptionData(opened.description, diagnostics, data)) {
    self.messages = formatDiagnostics(diagnostics);
    return 0;
  }
  if (replaceQuiz(self, opened, data)) return 1;
  refuse(self, name, tr("the quiz cannot be written into the atelier's memory"));
  return 0;
}

int zorvi_atelier_file(ZorviAtelier* atelier, const char* name) {
  ZorviAtelier& self = begin(atelier);
  const fs::path relative = fs::u8path(name).lexically_normal();
  const std::string path = (self.folder / relative).u8string();
  const FileKind kind = insideFolder(relative) ? fileKindOf(path) : FileKind::kMissing;
  if (kind == FileKind::kRegular && readFileBytes(path, self.output)) return 1;
  refuse(self, name, describeFileKind(kind == FileKind::kRegular ? FileKind::kMissing : kind));
  return 0;
}

int zorvi_atelier_try(ZorviAtelier* atelier, const char* choice, const char* text) {
  ZorviAtelier& self = begin(atelier);
  Diagnostics diagnostics;
  const QuizDescription quiz = loadQuizDescription(descriptionPath(self), diagnostics);
  if (diagnostics.hasErrors()) {
    keepMessages(self, std::move(diagnostics));
    return 0;
  }
  const std::vector<std::string> typed = *text == '\0' ? std::vector<std::string>{} : std::vector<std::string>{text};
  return tryAnswer(quiz, self.description, choice, typed, self.messages) == TrialOutcome::kShown ? 1 : 0;
}

int zorvi_atelier_zip(ZorviAtelier* atelier) {
  ZorviAtelier& self = begin(atelier);
  Bytes description;
  if (fileKindOf(descriptionPath(self)) != FileKind::kRegular || !readFileBytes(descriptionPath(self), description)) {
    refuse(self, self.description, describeFileKind(FileKind::kMissing));
    return 0;
  }
  uint16_t date = 0;
  uint16_t time = 0;
  dosDateTimeNow(date, time);
  self.output = writeZipArchive(quizFiles(self, std::move(description)), date, time);
  return 1;
}

int zorvi_atelier_check(ZorviAtelier* atelier) {
  ZorviAtelier& self = begin(atelier);
  Diagnostics diagnostics;
  BuiltQuiz built;
  buildQuiz(descriptionPath(self), playerImage(), nullptr, built, diagnostics, &self.pictures);
  lintQuizDescription(built.description, diagnostics);
  checkPageMedia(built.description, built.packed, nullptr, diagnostics);
  if (!diagnostics.hasErrors()) {
    const std::string progress = scormProgressNote(built.description, ScormVersion::k12);
    if (!progress.empty()) diagnostics.warning({}, progress);
  }
  const bool usable = !diagnostics.hasErrors();
  keepMessages(self, diagnostics);
  diagnostics.file = self.description;
  const std::string data = checkData(diagnostics);
  self.output.assign(data.begin(), data.end());
  return usable ? 1 : 0;
}

int zorvi_atelier_build(ZorviAtelier* atelier) {
  ZorviAtelier& self = begin(atelier);
  Diagnostics diagnostics;
  BuiltQuiz built;
  buildQuiz(descriptionPath(self), playerImage(), nullptr, built, diagnostics, &self.pictures);
  const bool usable = !diagnostics.hasErrors();
  keepMessages(self, std::move(diagnostics));
  if (usable) self.output = std::move(built.image);
  return usable ? 1 : 0;
}

int zorvi_atelier_page(ZorviAtelier* atelier) {
  ZorviAtelier& self = begin(atelier);
  QuizDescription description;
  std::string html;
  if (!makePage(self, false, description, html)) return 0;
  self.output.assign(html.begin(), html.end());
  return 1;
}

int zorvi_atelier_package(ZorviAtelier* atelier, int scorm2004) {
  ZorviAtelier& self = begin(atelier);
  const ScormVersion version = scorm2004 != 0 ? ScormVersion::k2004 : ScormVersion::k12;
  QuizDescription description;
  std::string html;
  if (!makePage(self, true, description, html)) return 0;
  const std::string launch = quizName(self) + ".html";
  self.output = scormPackage(scormManifest(description, quizName(self), launch, version), launch, html, version);
  const std::string note = scormProgressNote(description, version);
  if (!note.empty()) self.messages += formatDiagnostic(self.description, {Severity::kWarning, {}, note}) + "\n";
  return 1;
}

const char* zorvi_atelier_messages(const ZorviAtelier* atelier) { return atelier->messages.c_str(); }

const uint8_t* zorvi_atelier_output(const ZorviAtelier* atelier) { return atelier->output.data(); }

size_t zorvi_atelier_output_size(const ZorviAtelier* atelier) { return atelier->output.size(); }

}  // extern "C"
