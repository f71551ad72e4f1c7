/*
 * Turns one quiz description into a self-contained web page and tells the author what was written.
 * The arguments go through runCommand, which deals with help and usage errors, and then to
 * runHtml, where the work is done in a fixed order: load, make the page's data, check the output
 * name, write. Loading and page making add to the same diagnostics, so errors from either end the
 * command before the output is touched.
 */
#include "authoring/cli/html_command.h"

#include <filesystem>

#include "authoring/cli/exit_codes.h"
#include "authoring/language/translation.h"
#include "authoring/cli/tool_platform.h"
#include "authoring/description/quiz_description.h"
#include "authoring/files/file_bytes.h"
#include "authoring/html/html_page.h"
#include "authoring/html/page_quiz.h"

namespace zorvi {

namespace {

constexpr const char* kHtmlHelp = toTranslate(
    "Usage: zorvi html QUIZ.toml [-o NAME.html]\n"
    "\n"
    "Checks the quiz description QUIZ.toml and writes the quiz as one web page: one .html file\n"
    "holding everything, pictures, sounds and videos included, that plays in any current browser\n"
    "on a phone, a tablet or a computer, opened from a file, a USB stick, a mail or a web site.\n"
    "It judges answers exactly as the Windows quiz does, and makes no request to the network.\n"
    "\n"
    "Progress is kept in the browser; \"Sauver\" hands over the answers file of the Windows quiz,\n"
    "and \"Ouvrir\" takes one back, so a player can go from one to the other.\n"
    "\n"
    "Browsers play WAV and MP3 sounds as they are. MIDI songs are rendered to MP3 with FluidSynth\n"
    "and a General MIDI sound font, AVI, MPEG and WMV videos converted to MP4 with ffmpeg (on\n"
    "Debian: apt-get install fluidsynth fluid-soundfont-gm ffmpeg; ZORVI_SOUNDFONT names another\n"
    "sound font). Without them it writes nothing and says what is missing; zorvi check warns.\n"
    "\n"
    "  -o NAME.html  where to write the page (default: QUIZ.html next to QUIZ.toml)\n"
    "  --help        show this text\n"
    "\n"
    "Exit codes: 0 written, 1 the description or a file cannot be used, 2 wrong usage.\n");

// The file name alone, without its folder or last extension: "cours/capitales.html" gives
// "capitales".
std::string pageName(const std::string& output) {
  return std::filesystem::u8path(output).stem().u8string();
}

}  // namespace

// Swaps the last extension and keeps the folder: "cours/capitales.v2.toml" gives
// "cours/capitales.v2.html".
std::string defaultPagePath(const std::string& description) {
  return std::filesystem::u8path(description).replace_extension(".html").u8string();
}

const CommandSyntax kHtmlSyntax = {
    "html", toTranslate("zorvi html QUIZ.toml [-o NAME.html]"), toTranslate("which quiz description?"), 1, 1, toTranslate("the name of the page to write"),
    kHtmlHelp};

int runHtml(const HtmlRequest& request, const ToolContext& context) {
  Diagnostics diagnostics;
  const QuizDescription description = loadQuizDescription(request.description, diagnostics);
  // Settled before the page is made, because the page takes its name from the output and not from
  // the description.
  const std::string output = request.output.empty() ? defaultPagePath(request.description) : request.output;
  PageQuiz page;
  // Ctrl-C while a converter runs stops it and ends the command here, once its scratch folder is
  // gone.
  deferInterrupts();
  if (!diagnostics.hasErrors()) makePageQuiz(description, pageName(output), runTool, page, diagnostics);
  // Paired with deferInterrupts() above, so no return may come between the two.
  restoreInterrupts();
  // Looked at before the diagnostics: a stopped run ends with its own message and exit code,
  // whatever was collected until then.
  if (interrupted()) {
    context.err << tr("zorvi html: stopped; the page is not written\n");
    return kExitInterrupted;
  }
  // Printed even when there is no error, so that warnings reach the author of a page that is
  // written.
  context.err << formatDiagnostics(diagnostics);
  if (diagnostics.hasErrors()) return kExitBadInput;

  std::vector<std::string> inputs = filesNamedIn(description);
  // The description counts as an input beside the files it names, so "-o QUIZ.toml" is refused
  // too.
  inputs.push_back(request.description);
  int exitCode = kExitOk;
  if (!isNoInput(output, inputs, context, exitCode)) return exitCode;
  const HtmlPage html = htmlPage(page, builtInWebAssets());
  // The pieces are views that own no bytes: html and page must stay alive and unchanged until the
  // last use of pieces below.
  const std::vector<std::string_view> pieces = pagePieces(html, page);
  exitCode = writeOutput(output, pieces, context);
  if (exitCode != kExitOk) return exitCode;
  size_t pageSize = 0;
  for (std::string_view piece : pieces) pageSize += piece.size();
  context.out << tr("Wrote {} as the page {} ({}, {}, {} of pictures and media)\n", request.description, output,
                    trPlural("{} byte", "{} bytes", pageSize),
                    trPlural("{} question", "{} questions", description.questions.size()),
                    trPlural("{} byte", "{} bytes", page.fileBytes));
  for (const std::string& note : page.notes) context.out << "  " << note << "\n";
  return kExitOk;
}

int htmlCommand(const std::vector<std::string>& arguments, const ToolContext& context) {
  return runCommand(kHtmlSyntax, arguments, context, [](const CommandArguments& parsed, const ToolContext& tool) {
    // values[0] exists because kHtmlSyntax requires one argument.
    return runHtml({parsed.values[0], parsed.output}, tool);
  });
}

}  // namespace zorvi
