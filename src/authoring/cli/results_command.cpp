/*
 * Reads the pupils' answers files and writes the class report as a page, a workbook and a CSV
 * table, depending on the options and on what this build can write. Data runs one way through
 * runResults: the paths are gathered into files, the files are turned into one ClassResults, and
 * each output is made from that. The terminal summary comes before the check that every path gave
 * a pupil, and nothing is written until that check has passed. The help and the syntax are built
 * at first use, since they depend on the chosen language.
 */
#include "authoring/cli/results_command.h"

#include <climits>
#include <filesystem>

#include "authoring/cli/build_command.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/cli/html_command.h"
#include "authoring/cli/scorm_command.h"
#include "authoring/description/quiz_description.h"
#include "authoring/files/file_bytes.h"
#include "authoring/language/translation.h"
#include "authoring/results/class_results.h"
#include "authoring/results/report_csv.h"
#include "authoring/results/report_page.h"
#include "authoring/results/report_workbook.h"

namespace zorvi {

namespace {

namespace fs = std::filesystem;

// The help is kept in three parts because the sentence in the middle depends on
// canWriteWorkbook(). Each part is looked up for translation by itself and then joined in
// resultsHelp, so this one must end where the workbook or CSV sentence begins.
const char* const kResultsHelpStart = toTranslate(
    "Usage: zorvi results QUIZ.toml PATH... [-o FOLDER] [--csv FILE]\n"
    "\n"
    "Reads the pupils' answers files of the quiz QUIZ.toml and writes the class report. Each PATH\n"
    "is an answers file, a folder (searched with its subfolders) or a .zip archive of them, such\n"
    "as a learning platform's \"download all submissions\".\n"
    "\n"
    "Each file is played as the quiz restores it: the report gives each pupil's score, code,\n"
    "answers and verdicts, and for each question how many got it right and the wrong answers the\n"
    "class gave, with their counts. A .txt file is read as answers when its content is what the\n"
    "quiz opens, whatever its name. The pupil's name comes from the file's name\n"
    "(\"capitales - Camille.txt\", as the web page's \"Sauver\" names it, also under the page's own\n"
    "name) or, for a file named after the quiz (\"capitales.txt\", as the Windows quiz writes it),\n"
    "from its folder (\"Camille/capitales.txt\"). The quiz's own files among the answers (its\n"
    "description, pictures and media, what zorvi makes of it) are passed over. A file that cannot\n"
    "be a pupil's answers is listed with the reason and not counted; a pupil with two files is\n"
    "pointed out.\n"
    "\n"
    "It writes QUIZ-resultats.html, one page to open in any browser or print (A4), and\n");

const char* const kWorkbookHelp = toTranslate("QUIZ-resultats.xlsx, a workbook for spreadsheet programs.\n");
const char* const kNoWorkbookHelp = toTranslate(
    "QUIZ-resultats.csv. This zorvi is built without libxlsxwriter and writes no .xlsx workbook;\n"
    "the CSV file opens in spreadsheet programs.\n");

const char* const kResultsHelpEnd = toTranslate(
    "\n"
    "  -o FOLDER   where to write them (default: the folder of QUIZ.toml)\n"
    "  --csv FILE  also write the class table as a CSV file (UTF-8, ';' between fields)\n"
    "  --help      show this text\n"
    "\n"
    "Exit codes: 0 written, 1 the description, a PATH or the output cannot be used, or no answers\n"
    "file was found, 2 wrong usage.\n");

// Built when the command first runs, once the language is chosen; tr() then finds it translated.
const char* resultsHelp() {
  // Static because CommandSyntax keeps a bare pointer to the text: a local string would be gone
  // when the help is shown.
  static const std::string help =
      tr(kResultsHelpStart) + tr(canWriteWorkbook() ? kWorkbookHelp : kNoWorkbookHelp) + tr(kResultsHelpEnd);
  return help.c_str();
}

// "cours/capitales.toml" gives "capitales", the name used for the report files and for telling
// which answers belong to the quiz.
std::string quizNameOf(const std::string& description) { return fs::u8path(description).stem().u8string(); }

// Without -o, "cours/capitales.toml" and ".html" give "cours/capitales-resultats.html"; with "-o
// bilan" they give "bilan/capitales-resultats.html". A description named without a folder has an
// empty parent path, so the report goes to the current folder.
std::string outputPath(const ResultsRequest& request, const char* extension) {
  const fs::path folder = request.outputFolder.empty() ? fs::u8path(request.description).parent_path()
                                                       : fs::u8path(request.outputFolder);
  return (folder / fs::u8path(quizNameOf(request.description) + "-resultats" + extension)).u8string();
}

bool writeText(const std::string& path, const std::string& text) {
  return writeFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// What lies beside the answers in the quiz's folder and is no pupil's: the description, its
// pictures and media, and what zorvi writes of the quiz, this report included.
std::vector<std::string> quizOwnFiles(const ResultsRequest& request, const QuizDescription& description) {
  std::vector<std::string> own = filesNamedIn(description);
  // Both the .xlsx and the .csv names are listed, whichever of them this run will write, so that a
  // report left by an earlier run is known as well.
  own.insert(own.end(), {request.description, defaultOutputPath(request.description),
                         defaultPagePath(request.description), defaultPackagePath(request.description),
                         outputPath(request, ".html"), outputPath(request, ".xlsx"), outputPath(request, ".csv")});
  if (!request.csv.empty()) own.push_back(request.csv);
  return own;
}

// Every path's files; false, with each problem told, when a path cannot be used.
bool gatherAll(const ResultsRequest& request, const QuizDescription& description, std::vector<NamedPath>& named,
               const ToolContext& context) {
  // Worked out once, as the list is the same for every path.
  const std::vector<std::string> own = quizOwnFiles(request, description);
  bool usable = true;
  // Goes on after a path that cannot be used, so one run tells the author about all of them.
  for (const std::string& path : request.paths) {
    named.push_back(gatherAnswersFiles(path, own));
    // This reference holds only until the next push_back, which may move the elements; it is not
    // kept beyond this turn of the loop.
    const NamedPath& gathered = named.back();
    if (!gathered.exists) {
      usable = false;
      reportError(path, tr("does not exist"), context);
    } else if (!gathered.problem.empty()) {
      usable = false;
      reportError(path, tr(gathered.problem.c_str()), context);
    }
  }
  return usable;
}

// A folder or archive that gave no pupil was probably not the right one: it is said, not passed over.
bool eachPathGavePupils(const std::vector<NamedPath>& named, const ClassResults& results, const std::string& quiz,
                        const ToolContext& context) {
  bool gave = true;
  // A path passes when at least one of its files became a pupil's result. Files that were rejected
  // do not count, and a path in which no file was found fails as well.
  for (const NamedPath& path : named) {
    bool any = false;
    for (const FoundFile& file : path.files) {
      // Files and pupils are matched by their source text, so a pupil's source has to stay the
      // same as that of the file it came from.
      for (const PupilResult& pupil : results.pupils) any = any || pupil.source == file.source;
    }
    if (!any) {
      gave = false;
      reportError(path.path, tr("no answers file of {} ({} - Name.txt or Name/{}.txt)", quiz, quiz, quiz), context);
    }
  }
  return gave;
}

// Lists the pupils with their scores, then the files not counted with the reason for each. A pupil
// with several files appears once per file, and the source is added to tell the lines apart.
void tellResults(const ClassResults& results, const ToolContext& context) {
  context.out << trPlural("{} pupil", "{} pupils", results.pupils.size()) << ", "
              << trPlural("{} question", "{} questions", static_cast<size_t>(results.questionCount)) << ":\n";
  for (const PupilResult& pupil : results.pupils) {
    context.out << "  " << tr("{}: {}", pupil.name, scoreOf(pupil, results))
                << (pupil.sameNameAsAnother ? tr("  (this pupil has more than one file: {})", pupil.source) : "")
                << "\n";
  }
  if (!results.rejected.empty()) {
    context.out << trPlural("Not counted ({} file):", "Not counted ({} files):", results.rejected.size()) << "\n";
    for (const RejectedFile& file : results.rejected) {
      context.out << "  " << tr("{}: {}", file.source, tr(rejectionReason(file.rejection))) << "\n";
    }
  }
}

}  // namespace

// A function rather than a constant like the other commands' syntax: the help is translated as it
// is built, so the first call must come after the language is chosen. Two arguments are required,
// the description and one PATH, and SIZE_MAX leaves the number of paths open.
const CommandSyntax& resultsSyntax() {
  static const CommandSyntax syntax = {"results",
                                       toTranslate("zorvi results QUIZ.toml PATH... [-o FOLDER] [--csv FILE]"),
                                       toTranslate("which quiz description?"),
                                       2,
                                       SIZE_MAX,
                                       toTranslate("the folder to write the report in"),
                                       resultsHelp(),
                                       {{"--csv", toTranslate("the CSV file to write")}}};
  return syntax;
}

int runResults(const ResultsRequest& request, const ToolContext& context) {
  Diagnostics diagnostics;
  const QuizDescription description = loadQuizDescription(request.description, diagnostics);
  context.err << formatDiagnostics(diagnostics);
  if (diagnostics.hasErrors()) return kExitBadInput;

  std::vector<NamedPath> named;
  // Stops when even one path is unusable, since a report without it would leave out part of the
  // class.
  if (!gatherAll(request, description, named, context)) return kExitBadInput;
  std::vector<FoundFile> found;
  for (NamedPath& path : named) {
    // Copied, not moved: eachPathGavePupils still needs the files of each path further down.
    for (FoundFile& file : path.files) found.push_back(file);
  }
  const std::string quiz = quizNameOf(request.description);
  const ClassResults results = collectClassResults(description, quiz, found);
  // Before the check below, so that the reasons for rejected files are on the screen when that
  // check ends the command.
  tellResults(results, context);
  if (!eachPathGavePupils(named, results, quiz, context)) return kExitBadInput;

  std::error_code failure;
  // The error code is not looked at here; when the folder could not be made, writing the page
  // fails and that is what gets reported.
  if (!request.outputFolder.empty()) fs::create_directories(fs::u8path(request.outputFolder), failure);
  const std::string page = outputPath(request, ".html");
  // The outputs are written one after the other, and the first failure ends the command. Those
  // already written stay where they are.
  if (!writeText(page, reportPage(results, builtInReportAssets()))) {
    return reportError(page, tr("cannot write the file"), context);
  }
  context.out << tr("Wrote the report {}", page) << "\n";
  if (canWriteWorkbook()) {
    const std::string workbook = outputPath(request, ".xlsx");
    if (!writeClassWorkbook(results, workbook)) return reportError(workbook, tr("cannot write the file"), context);
    context.out << tr("Wrote the workbook {}", workbook) << "\n";
  }
  // Three cases: a name given with --csv is used as it stands, not placed in the -o folder;
  // without one, a build that writes workbooks makes no CSV file; a build that cannot falls back
  // to the default name, such as "capitales-resultats.csv".
  const std::string csv = !request.csv.empty() ? request.csv : canWriteWorkbook() ? "" : outputPath(request, ".csv");
  if (!csv.empty()) {
    if (!writeText(csv, classCsv(results))) return reportError(csv, tr("cannot write the file"), context);
    context.out << tr("Wrote the table {}", csv) << "\n";
  }
  return kExitOk;
}

int resultsCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(resultsSyntax(), arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    // The first value is the description and the rest are paths. The syntax requires two values,
    // so the range is valid and holds at least one path.
    const std::vector<std::string> paths(parsed.values.begin() + 1, parsed.values.end());
    return runResults({parsed.values[0], paths, parsed.output, parsed.option("--csv")}, tool);
  });
}

}  // namespace zorvi
