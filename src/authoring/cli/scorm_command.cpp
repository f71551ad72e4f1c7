/*
 * Turns a quiz description into a SCORM zip on disk. The command hands its syntax and a lambda to
 * runCommand; the lambda loads the description, builds the page, wraps the page and a manifest
 * into bytes in memory, and writes them in one go. Problems gather in one Diagnostics object that
 * decides whether the work goes on, so the checks have to stay ahead of the write.
 */
#include "authoring/cli/scorm_command.h"

#include <filesystem>

#include "authoring/cli/exit_codes.h"
#include "authoring/cli/tool_platform.h"
#include "authoring/files/file_bytes.h"
#include "authoring/html/html_page.h"
#include "authoring/html/page_quiz.h"
#include "authoring/language/translation.h"
#include "authoring/scorm/scorm_package.h"

namespace zorvi {

namespace {

namespace fs = std::filesystem;

const char* const kScormHelp = toTranslate(
    "Usage: zorvi scorm QUIZ.toml [-o NAME.zip] [--version 1.2|2004]\n"
    "\n"
    "Checks the quiz description QUIZ.toml and writes QUIZ.zip, a SCORM content package that a\n"
    "school's learning platform (Moodle and the platforms built on it) takes as an activity: the\n"
    "quiz's web page, as zorvi html writes it, with its manifest. On the platform the page shows\n"
    "the pupil's name, keeps the pupil's progress, and sends the score (questions right), each\n"
    "question's answer and whether the quiz is completed to the platform's gradebook. With\n"
    "mastery = 80 in QUIZ.toml (or a mastery score set on the platform) it is passed or failed\n"
    "against that share of the questions. Opened outside a platform it plays as the plain page.\n"
    "\n"
    "  -o NAME.zip        where to write the package (default: QUIZ.zip next to QUIZ.toml)\n"
    "  --version 1.2      SCORM 1.2, which every platform takes (the default)\n"
    "  --version 2004     SCORM 2004 4th edition\n"
    "  --help             show this text\n"
    "\n"
    "Exit codes: 0 written, 1 the description or a file cannot be used, 2 wrong usage.\n");

}  // namespace

std::string defaultPackagePath(const std::string& description) {
  // Only the last extension is replaced: maths/quiz.v2.toml gives maths/quiz.v2.zip, and a name
  // without an extension gains .zip. The u8path and u8string pair keeps accented names in UTF-8
  // whatever the system's code page.
  return fs::u8path(description).replace_extension(".zip").u8string();
}

// The header's extern declaration gives this const object external linkage; without that include
// it would be private to this source file. The two 1s allow exactly one value, which is why the
// lambda can read values[0] unchecked.
const CommandSyntax kScormSyntax = {"scorm",
                                    toTranslate("zorvi scorm QUIZ.toml [-o NAME.zip] [--version 1.2|2004]"),
                                    toTranslate("which quiz description?"),
                                    1,
                                    1,
                                    toTranslate("the name of the package to write"),
                                    kScormHelp,
                                    {{"--version", toTranslate("the SCORM version: 1.2 or 2004")}}};

int scormCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kScormSyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    const std::string versionText = parsed.option("--version");
    // An empty text means no version was chosen and is let through; something like 1.3 stops here,
    // before the description is even read.
    if (!versionText.empty() && versionText != "1.2" && versionText != "2004") {
      tool.err << tr("zorvi scorm: --version is 1.2 or 2004, not {}", versionText) << "\n";
      return kExitUsage;
    }
    // The text can now be empty, 1.2 or 2004, so everything but 2004 means SCORM 1.2.
    const ScormVersion version = versionText == "2004" ? ScormVersion::k2004 : ScormVersion::k12;
    const std::string& descriptionPath = parsed.values[0];
    Diagnostics diagnostics;
    const QuizDescription description = loadQuizDescription(descriptionPath, diagnostics);
    const std::string output = parsed.output.empty() ? defaultPackagePath(descriptionPath) : parsed.output;
    const std::string name = fs::u8path(descriptionPath).stem().u8string();
    PageQuiz page;
    // Building the page may add errors of its own, so the error check comes after it and covers
    // both steps; warnings are printed even when the package goes on to be written.
    if (!diagnostics.hasErrors()) makePageQuiz(description, name, runTool, page, diagnostics, true);
    tool.err << formatDiagnostics(diagnostics);
    if (diagnostics.hasErrors()) return kExitBadInput;

    std::vector<std::string> inputs = filesNamedIn(description);
    // The description joins the files it names, so that the output path is compared with each of
    // them before the write.
    inputs.push_back(descriptionPath);
    int exitCode = kExitOk;
    if (!isNoInput(output, inputs, tool, exitCode)) return exitCode;
    // The manifest and the package must agree on this name, or the platform would open a page that
    // is not there: fractions.toml gives fractions.html in both.
    const std::string launch = name + ".html";
    const std::string html = wholePage(htmlPage(page, builtInWebAssets()), page);
    const Bytes package = scormPackage(scormManifest(description, name, launch, version), launch, html, version);
    if (!writeFileBytes(output, package)) return reportError(output, tr("cannot write the file"), tool);
    tool.out << tr("Wrote {} as the SCORM {} package {} ({} bytes; it opens {})", descriptionPath,
                   scormVersionName(version), output, package.size(), launch)
             << "\n";
    // The note comes as a warning after the package is written, and leaves the exit code at
    // success.
    const std::string note = scormProgressNote(description, version);
    if (!note.empty()) tool.err << formatDiagnostic(descriptionPath, {Severity::kWarning, {}, note}) << "\n";
    return kExitOk;
  });
}

}  // namespace zorvi
