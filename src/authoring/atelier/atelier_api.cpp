#include "authoring/atelier/atelier_api.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>

#include "authoring/description/quiz_lint.h"
#include "authoring/files/file_bytes.h"
#include "authoring/html/html_page.h"
#include "authoring/html/page_quiz.h"
#include "authoring/language/translation.h"
#include "authoring/packing/player_image.h"
#include "authoring/packing/quiz_build.h"
#include "authoring/scorm/scorm_package.h"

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

// The page's pieces around the quiz's data, of a checked description; false, with the messages,
// when it cannot be a page.
bool makePage(ZorviAtelier& atelier, bool platform, QuizDescription& description, std::string& html) {
  Diagnostics diagnostics;
  description = loadQuizDescription(descriptionPath(atelier), diagnostics);
  PageQuiz page;
  if (!diagnostics.hasErrors()) makePageQuiz(description, quizName(atelier), nullptr, page, diagnostics, platform);
  keepMessages(atelier, diagnostics);
  if (diagnostics.hasErrors()) return false;
  html = wholePage(htmlPage(page, builtInWebAssets()), page);
  return true;
}

Bytes playerImage() { return Bytes(zorviPlayerImage, zorviPlayerImage + zorviPlayerImageSize); }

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
  static unsigned made = 0;
  const fs::path name = fs::u8path(description);
  if (!insideFolder(name) || name.has_parent_path()) return nullptr;
  auto* atelier = new ZorviAtelier;
  atelier->folder = fs::path("/atelier") / std::to_string(++made);
  atelier->description = name.u8string();
  atelier->language = french != 0 ? Language::kFrench : Language::kEnglish;
  // The module starts with a mask that takes every permission away, and files made under it
  // could not be read back.
  umask(022);
  std::error_code failed;
  fs::create_directories(atelier->folder, failed);
  return atelier;
}

void zorvi_atelier_free(ZorviAtelier* atelier) {
  if (atelier == nullptr) return;
  std::error_code ignored;
  fs::remove_all(atelier->folder, ignored);
  delete atelier;
}

int zorvi_atelier_put_file(ZorviAtelier* atelier, const char* name, const uint8_t* bytes, size_t size) {
  const fs::path relative = fs::u8path(name).lexically_normal();
  if (!insideFolder(relative)) return 0;
  const fs::path path = atelier->folder / relative;
  std::error_code failed;
  fs::create_directories(path.parent_path(), failed);
  return writeFileBytes(path.u8string(), Bytes(bytes, bytes + size)) ? 1 : 0;
}

int zorvi_atelier_check(ZorviAtelier* atelier) {
  ZorviAtelier& self = begin(atelier);
  Diagnostics diagnostics;
  BuiltQuiz built;
  buildQuiz(descriptionPath(self), playerImage(), nullptr, built, diagnostics);
  lintQuizDescription(built.description, diagnostics);
  checkPageMedia(built.description, built.packed, nullptr, diagnostics);
  if (!diagnostics.hasErrors()) {
    const std::string progress = scormProgressNote(built.description, ScormVersion::k12);
    if (!progress.empty()) diagnostics.warning({}, progress);
  }
  const bool usable = !diagnostics.hasErrors();
  keepMessages(self, std::move(diagnostics));
  return usable ? 1 : 0;
}

int zorvi_atelier_build(ZorviAtelier* atelier) {
  ZorviAtelier& self = begin(atelier);
  Diagnostics diagnostics;
  BuiltQuiz built;
  buildQuiz(descriptionPath(self), playerImage(), nullptr, built, diagnostics);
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
