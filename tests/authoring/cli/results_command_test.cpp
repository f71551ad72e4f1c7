#include "authoring/cli/results_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/cli/exit_codes.h"
#include "test_support.h"

namespace zorvi {
namespace {

namespace fs = std::filesystem;

// The example of picture cards copied to a folder of its own, where the class's files join it.
std::string quizFolder(const std::string& name) {
  const std::string folder = makeTestFolder(name) + "/couleurs";
  fs::copy(fs::u8path(ZORVI_EXAMPLES "/couleurs"), fs::u8path(folder));
  return folder;
}

CommandRun results(const ResultsRequest& request) {
  return runCommand({}, [&](const ToolContext& tool) { return runResults(request, tool); });
}

// The quiz's folder, as a teacher keeps it: the description, its pictures, the program and page
// made of it, the report of a first run, and the pupils' files beside them.
TEST(ResultsCommand, PassesOverTheQuizsOwnFilesAndListsForeignOnes) {
  const std::string folder = quizFolder("results-own-files");
  writeTextFile(folder, "couleurs - Camille.txt", "Rouge\r\nVert\r\n");
  fs::create_directories(fs::u8path(folder + "/Léo"));
  writeTextFile(folder + "/Léo", "couleurs.txt", "Rouge\r\n");
  writeTextFile(folder, "couleurs.exe", "MZ");
  writeTextFile(folder, "couleurs.html", "<!DOCTYPE html>");
  writeTextFile(folder, "notes.doc", "x");
  const ResultsRequest request = {folder + "/couleurs.toml", {folder}, "", folder + "/classe.csv"};

  const std::string told = "2 pupils, 4 questions:\n  Camille: 2 / 4\n  Léo: 1 / 4\nNot counted (1 file):\n  " + folder +
                           "/notes.doc: not a .txt file\n";
  const CommandRun first = results(request);
  ASSERT_EQ(first.exitCode, kExitOk) << first.err;
  EXPECT_EQ(first.out.substr(0, first.out.find("Wrote")), told);
  // Its own report, workbook and CSV file are the quiz's too.
  const CommandRun again = results(request);
  ASSERT_EQ(again.exitCode, kExitOk) << again.err;
  EXPECT_EQ(again.out, first.out);
  // In another folder, the quiz's files are as foreign as any.
  const std::string copy = makeTestFolder("results-own-files-elsewhere");
  fs::copy(fs::u8path(folder + "/rouge.png"), fs::u8path(copy + "/rouge.png"));
  writeTextFile(copy, "couleurs - Zoé.txt", "Rouge\r\n");
  const CommandRun elsewhere = results({folder + "/couleurs.toml", {copy}, copy, ""});
  ASSERT_EQ(elsewhere.exitCode, kExitOk) << elsewhere.err;
  EXPECT_NE(elsewhere.out.find(copy + "/rouge.png: not a .txt file\n"), std::string::npos) << elsewhere.out;
}

}  // namespace
}  // namespace zorvi
