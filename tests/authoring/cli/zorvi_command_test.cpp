#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "authoring/cli/exit_codes.h"
#include "authoring/files/file_bytes.h"
#include "authoring/pe/pe_resources.h"
#include "authoring/packing/quiz_packing.h"
#include "png_fixtures.h"
#include "test_support.h"

namespace zorvi {
namespace {

// The codes line matters as much as the question: a test below expects the built program to hold a
// code list resource as well as the quiz.
const char kQuiz[] =
    "title = \"Capitales\"\n"
    "codes = [\"A\"]\n"
    "[[question]]\n"
    "answer = \"Paris\"\n"
    "prompt = \"France\"\n";

// A failed read is not reported here, unlike in fileBytes below, so a caller that needs the file
// must notice from the text.
std::string fileText(const std::string& path) {
  Bytes bytes;
  readFileBytes(path, bytes);
  return std::string(bytes.begin(), bytes.end());
}

// Runs the zorvi binary with `arguments` (and `environment`, "NAME=value ..." for env), in English
// unless `environment` chooses a language. Its output goes to files of the running test's own,
// as ctest runs tests side by side.
CommandRun runZorvi(const std::string& arguments, const std::string& environment = "", const std::string& limits = "") {
  // The process's own files: other runs of these tests, from other checkouts, may run beside it.
  const std::string stem =
      makeTestFolder("runs") + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The name comes from the running test, so a second call in the same test overwrites these
  // files. That is harmless because their text is copied into the result before returning.
  const std::string out = stem + ".out";
  const std::string err = stem + ".err";
  // `limits` comes first because it is shell code that must act before env starts. `environment`
  // follows the -u options, so it may set a language again, and it may itself begin with an
  // option, as "-u DISPLAY" does further down. The redirections name the files without quotes, so
  // the test folder's path must hold no spaces.
  const std::string command = limits + "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment +
                              " \"" ZORVI_BINARY "\" " + arguments + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. An end other than a normal exit becomes
  // -1, which no process can return as its code.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(out), fileText(err)};
}

// The sounds of check-big-media.sh: two references to one 1.1 GB WAV, sparse, took zorvi check to
// 7.9 GB; an MS ADPCM WAV crashes the media player under Wine.
TEST(ZorviCommand, ChecksSoundsBeforeTheyReachThePlayer) {
  const std::string folder = makeTestFolder("zorvi-sounds");
  Bytes adpcm;
  ASSERT_TRUE(readFileBytes(ZORVI_TEST_DATA "/la-ms-adpcm.wav", adpcm));
  ASSERT_TRUE(writeFileBytes(folder + "/la.wav", adpcm));
  // The first 44 bytes give the big file a genuine start, and resizing then extends it with zeros
  // to 1.1 GB without writing them out, on file systems that support sparse files.
  ASSERT_TRUE(writeFileBytes(folder + "/big.wav", Bytes(adpcm.begin(), adpcm.begin() + 44)));
  std::filesystem::resize_file(folder + "/big.wav", 1'100'000'000);
  const std::string audio = "title = \"S\"\nlayout = \"audio\"\n";
  const std::string question = "[[question]]\nanswer = \"a\"\n";
  const std::string compressed =
      writeTextFile(folder, "compressed.toml", audio + question + "media = \"la.wav\"\n");
  const std::string twice = question + "media = \"big.wav\"\n" + question + "media = \"big.wav\"\n";
  const std::string big = writeTextFile(folder, "big.toml", audio + twice);
  // Converted to PCM by the ffmpeg that scripts/setup installs; where neither ffmpeg nor sox is
  // within reach, stored as it is, and the author is told.
  const CommandRun converted = runZorvi("build " + compressed);
  EXPECT_EQ(converted.exitCode, kExitOk);
  EXPECT_EQ(converted.err, "");
  // The folder named in PATH does not exist, so no converter can be found. The build still
  // succeeds and only warns.
  const CommandRun built = runZorvi("build " + compressed, "PATH=" + folder + "/no-programs");
  EXPECT_EQ(built.exitCode, kExitOk);
  EXPECT_EQ(built.err, compressed +
                           ":5:9: warning: question 1: media la.wav is a WAV sound encoded as MS ADPCM, which the "
                           "player may fail to play, or crash on: convert it to PCM, for example with: sox la.wav -e "
                           "signed-integer la-pcm.wav\n");
  const CommandRun checked = runZorvi("check " + big);
  EXPECT_EQ(checked.exitCode, kExitBadInput);
  // Both uses of the same file must be reported, each at its own place, not just the first.
  for (const char* place : {":5:9: error: question 1", ":8:9: error: question 2"}) {
    EXPECT_NE(checked.err.find(big + place + ": media big.wav is larger than the 100.0 MB"), std::string::npos);
  }
}

TEST(ZorviCommand, ExitCodesAndTheEmbeddedPlayer) {
  const std::string folder = makeTestFolder("zorvi");
  const std::string good = writeTextFile(folder, "good.toml", kQuiz);
  const std::string bad = writeTextFile(folder, "bad.toml", "author = \"nobody\"\n");
  // The version macro is a string literal that the compiler joins with its neighbours.
  EXPECT_EQ(runZorvi("--version").out, "zorvi " ZORVI_VERSION "\n");
  EXPECT_EQ(runZorvi("--help").exitCode, kExitOk);
  for (const char* command : {"build", "check", "unpack", "try", "picture", "play"}) {
    SCOPED_TRACE(command);
    const CommandRun help = runZorvi(std::string(command) + " --help");
    EXPECT_EQ(help.exitCode, kExitOk);
    // Searching backwards from position 0 can only match at the start, so rfind(...) == 0 means
    // "begins with".
    EXPECT_EQ(help.out.rfind(std::string("Usage: zorvi ") + command + " ", 0), 0u) << help.out;
    const CommandRun bare = runZorvi(command);
    EXPECT_EQ(bare.exitCode, kExitUsage);
    EXPECT_EQ(bare.err.rfind(std::string("zorvi ") + command + ": which ", 0), 0u) << bare.err;
  }
  EXPECT_EQ(runZorvi("").exitCode, kExitUsage);
  // An unknown command or option is a usage error, while a description that is wrong or missing,
  // or an output that cannot be written, is bad input.
  EXPECT_EQ(runZorvi("pack " + good).exitCode, kExitUsage);
  EXPECT_EQ(runZorvi("build " + good + " --fast").exitCode, kExitUsage);
  EXPECT_EQ(runZorvi("build " + bad).exitCode, kExitBadInput);
  EXPECT_EQ(runZorvi("check " + bad).exitCode, kExitBadInput);
  EXPECT_EQ(runZorvi("build " + folder + "/missing.toml").exitCode, kExitBadInput);
  EXPECT_EQ(runZorvi("build " + good + " -o " + folder + "/no/such/folder/out.exe").exitCode, kExitBadInput);
  EXPECT_EQ(runZorvi("check " + good).exitCode, kExitOk);
  // Without -o the program goes beside its description, as good.exe. The rest of the test reads
  // it, hence ASSERT.
  ASSERT_EQ(runZorvi("build " + good).exitCode, kExitOk);

  Bytes image;
  ASSERT_TRUE(readFileBytes(folder + "/good.exe", image));
  std::vector<Resource> resources;
  ASSERT_EQ(readResources(image, resources), PeStatus::kOk);
  // The quiz and its code list are two separate resources under the same type.
  EXPECT_NE(findResource(resources, ResourceName::named(kContentResourceType), ResourceName::number(kQuizContentResource)),
            nullptr);
  EXPECT_NE(findResource(resources, ResourceName::named(kContentResourceType), ResourceName::number(kCodeListResource)),
            nullptr);

  Bytes player;
  ASSERT_TRUE(readFileBytes(ZORVI_EMBEDDED_PLAYER, player));
  // pefile compares the program with the player it was made from, independently of zorvi's reader.
  const CheckerResult checked = checkWithPefile(image, player);
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  std::vector<Resource> playerResources;
  ASSERT_EQ(readResources(player, playerResources), PeStatus::kOk);
  // Apart from the content type, each resource of the player must be in the built program with the
  // same bytes, so packing a quiz does not disturb icons, dialogs or whatever else the player
  // carries.
  for (const Resource& kept : playerResources) {
    const Resource* found = findResource(resources, kept.type, kept.name);
    if (kept.type == ResourceName::named(kContentResourceType)) continue;  // replaced by the quiz
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->data, kept.data);
  }
}

Bytes fileBytes(const std::string& path) {
  Bytes bytes;
  EXPECT_TRUE(readFileBytes(path, bytes)) << path;
  return bytes;
}

// A directory is listed in no particular order, so the names are sorted before two listings can be
// compared.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A shell prefix under which files grow to 32 KB at most (ulimit counts 512-byte blocks), as on
// a disk that fills up: writes past it fail instead of ending the program.
constexpr char kDiskOf32Kilobytes[] = "trap '' XFSZ; ulimit -f 64; ";

// No command takes one of its inputs for its output, writes through a link, or leaves a cut
// file or a temporary one when the disk fills up.
TEST(ZorviCommand, WritesNoInputThroughNoLinkAndNothingCut) {
  const std::string folder = makeTestFolder("zorvi-outputs");
  const std::string picture = folder + "/rouge.png";
  ASSERT_TRUE(writeFileBytes(picture, fileBytes(ZORVI_TEST_DATA "/picture.png")));
  const std::string quiz = writeTextFile(folder, "c.toml",
                                         "title = \"Couleurs\"\nlayout = \"pictures\"\n[[question]]\nanswer = \"rouge\"\n"
                                         "picture = \"rouge.png\"\n");
  // The file is a PNG under a .bmp name. The picture command, given no -o, would arrive at this
  // same name for its output, which is why it is refused below.
  ASSERT_TRUE(writeFileBytes(folder + "/photo.bmp", fileBytes(ZORVI_TEST_DATA "/red-blue.png")));
  const std::string description = fileText(quiz);
  const std::string pictureBytes = fileText(picture);
  struct Refused {
    std::string arguments;
    std::string input;
  };
  // The inputs include the files a description refers to, not just the description, as the second
  // case shows. The third spells the same picture with "/./", so comparing the paths as plain text
  // would miss it.
  const Refused refused[] = {
      {"build " + quiz + " -o " + quiz, quiz},
      {"html " + quiz + " -o " + picture, picture},
      {"build " + quiz + " -o " + folder + "/./rouge.png", picture},
      {"picture " + folder + "/photo.bmp", folder + "/photo.bmp"},
  };
  for (const Refused& entry : refused) {
    SCOPED_TRACE(entry.arguments);
    const CommandRun ran = runZorvi(entry.arguments);
    EXPECT_EQ(ran.exitCode, kExitBadInput);
    EXPECT_NE(ran.err.find(", which the command reads: choose another name with -o"), std::string::npos) << ran.err;
  }
  EXPECT_EQ(fileText(quiz), description);
  EXPECT_EQ(fileText(picture), pictureBytes);
  EXPECT_EQ(fileBytes(folder + "/photo.bmp"), fileBytes(ZORVI_TEST_DATA "/red-blue.png"));

  const std::string victim = writeTextFile(folder, "victim.txt", "victim");
  // The target is relative to the link's folder, so link.exe leads to victim.txt. Building onto it
  // must replace the link and leave the file behind it alone.
  std::filesystem::create_symlink("victim.txt", folder + "/link.exe");
  std::filesystem::create_symlink("created.html", folder + "/dangling.html");
  ASSERT_EQ(runZorvi("build " + quiz + " -o " + folder + "/link.exe").exitCode, kExitOk);
  ASSERT_EQ(runZorvi("html " + quiz + " -o " + folder + "/dangling.html").exitCode, kExitOk);
  EXPECT_EQ(fileText(victim), "victim");
  EXPECT_FALSE(std::filesystem::is_symlink(folder + "/link.exe"));
  // Writing through the dangling link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(folder + "/created.html"));

  // A full disk leaves the old program and page as they were, and nothing beside them.
  const std::string program = writeTextFile(folder, "c.exe", "old program");
  const std::string page = writeTextFile(folder, "c.html", "old page");
  // Taken after the old program and page are written, so the comparison at the end also catches a
  // temporary file left beside them.
  const std::vector<std::string> before = namesIn(folder);
  for (const char* command : {"build ", "html "}) {
    SCOPED_TRACE(command);
    // With no -o the commands aim at c.exe and c.html, the two old files. The limit holds for the
    // shell and what it starts, so captured messages must also stay below 32 KB.
    const CommandRun ran = runZorvi(command + quiz, "", kDiskOf32Kilobytes);
    EXPECT_EQ(ran.exitCode, kExitBadInput);
    EXPECT_NE(ran.err.find("cannot write the file"), std::string::npos) << ran.err;
  }
  EXPECT_EQ(fileText(program), "old program");
  EXPECT_EQ(fileText(page), "old page");
  EXPECT_EQ(namesIn(folder), before);
}

// Unpacking onto a disk that fills up removes what it wrote: no half of a quiz is left.
TEST(ZorviCommand, UnpackRemovesWhatItWroteWhenTheDiskFills) {
  const std::string folder = makeTestFolder("zorvi-unpack-full");
  ASSERT_TRUE(writeFileBytes(folder + "/small.png", fileBytes(ZORVI_TEST_DATA "/picture.png")));
  // 200 by 200 pixels of 3 bytes make 120,000 bytes of noise. Noise hardly compresses, so the PNG
  // stays far above the 32 KB limit, while the small picture is meant to fit.
  LibpngPicture noise{200, 200, PNG_FORMAT_RGB, Bytes(200 * 200 * 3), {}};
  uint32_t state = 5;
  // The seed is fixed, so each run gets the same picture. The shift by 16 skips the low bits of
  // the generator, which repeat after short periods, and the unsigned multiplication wraps around
  // by definition.
  for (uint8_t& byte : noise.pixels) byte = static_cast<uint8_t>((state = state * 1103515245 + 12345) >> 16);
  ASSERT_TRUE(writeFileBytes(folder + "/noise.png", libpngFile(noise)));
  const std::string quiz = writeTextFile(folder, "q.toml",
                                         "title = \"T\"\nlayout = \"pictures\"\n[[question]]\nanswer = \"a\"\n"
                                         "picture = \"small.png\"\n[[question]]\nanswer = \"b\"\npicture = \"noise.png\"\n");
  // The program is built without the limit, so that only the unpacking meets the full disk.
  ASSERT_EQ(runZorvi("build " + quiz + " -o " + folder + "/q.exe").exitCode, kExitOk);
  const CommandRun ran = runZorvi("unpack " + folder + "/q.exe -o " + folder + "/out", "", kDiskOf32Kilobytes);
  EXPECT_EQ(ran.exitCode, kExitBadInput);
  EXPECT_NE(ran.err.find("cannot write the file"), std::string::npos) << ran.err;
  // The output folder was made by the command itself, so it has to go along with the files in it.
  EXPECT_FALSE(std::filesystem::exists(folder + "/out"));
  ASSERT_EQ(runZorvi("unpack " + folder + "/q.exe -o " + folder + "/out").exitCode, kExitOk);
  // With room enough, the same command leaves the description and the two pictures, which shows
  // that the failure above came from the limit.
  EXPECT_EQ(namesIn(folder + "/out").size(), 3u);
}

// Each example is checked without a warning, built with the real player (pefile agreeing with
// zorvi's own reader), unpacked, and built again to the very same program.
TEST(ZorviCommand, EveryExampleBuildsAndUnpacksToTheSameProgram) {
  const Bytes player = fileBytes(ZORVI_EMBEDDED_PLAYER);
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZORVI_EXAMPLES)) {
    const std::string name = entry.path().filename().string();
    // An example is a folder with a description of the same name inside, as in NAME/NAME.toml;
    // other entries are passed over.
    const std::string description = entry.path().string() + "/" + name + ".toml";
    if (!std::filesystem::exists(description)) continue;
    SCOPED_TRACE(name);
    ++examples;
    const std::string folder = makeTestFolder("example-" + name);
    const CommandRun checked = runZorvi("check " + description);
    EXPECT_EQ(checked.exitCode, kExitOk);
    // An empty error output is stricter than the exit code, because a warning does not change
    // that.
    EXPECT_EQ(checked.err, "");

    const std::string first = folder + "/" + name + ".exe";
    const CommandRun built = runZorvi("build " + description + " -o " + first);
    ASSERT_EQ(built.exitCode, kExitOk) << built.err;
    const Bytes image = fileBytes(first);
    const CheckerResult pefile = checkWithPefile(image, player);
    ASSERT_EQ(pefile.exitCode, 0) << pefile.output;
    std::vector<Resource> resources;
    ASSERT_EQ(readResources(image, resources), PeStatus::kOk);
    // Both listings have the same text format, so one comparison covers types, names and order as
    // the two readers see them.
    EXPECT_EQ(pefile.output, listResources(resources));

    const CommandRun unpacked = runZorvi("unpack " + first + " -o " + folder + "/unpacked");
    ASSERT_EQ(unpacked.exitCode, kExitOk) << unpacked.err;
    EXPECT_EQ(unpacked.out.find("note:"), std::string::npos) << unpacked.out;
    // The description took its name from the program, so it is found under the example's name
    // again.
    const CommandRun rebuilt = runZorvi("build " + folder + "/unpacked/" + name + ".toml -o " + folder + "/again.exe");
    ASSERT_EQ(rebuilt.exitCode, kExitOk) << rebuilt.err;
    EXPECT_TRUE(fileBytes(folder + "/again.exe") == image);
  }
  // Without this count the test would pass on an empty or moved examples folder, as the loop would
  // then check nothing.
  EXPECT_GE(examples, 6);
}

TEST(ZorviCommand, PlayOpensTheQuizInItsOwnFolder) {
  const std::string folder = makeTestFolder("zorvi-play");
  const std::string quiz = writeTextFile(folder, "capitales.toml", kQuiz);
  const std::string log = folder + "/wine.log";
  const CommandRun played =
      runZorvi("play " + quiz, "DISPLAY=:99 WINE=" ZORVI_FAKE_WINE " ZORVI_FAKE_WINE_LOG=" + log);
  ASSERT_EQ(played.exitCode, kExitOk) << played.err;
  // The quiz program's own code, 3 here, is reported in words. It does not become zorvi's exit
  // code, which stays kExitOk.
  EXPECT_NE(played.out.find("Opening the quiz; close its window to come back.\nThe quiz program ended with code 3.\n"),
            std::string::npos)
      << played.out;

  const std::string started = fileText(log);
  const size_t folderStart = started.find("folder=") + 7;
  // The folder has a new name in each run, so it is read from the first line of the log and then
  // put into the expected text. The 7 skips the letters of "folder=".
  const std::string playFolder = started.substr(folderStart, started.find('\n') - folderStart);
  EXPECT_NE(playFolder.find("zorvi-play-"), std::string::npos) << started;
  // The overrides line ends in an empty value, which is how Wine is told to do without the
  // libraries named before it. The last line was written while the program was there to run.
  EXPECT_EQ(started, "folder=" + playFolder + "\nprogram=" + playFolder +
                         "/capitales.exe\noverrides=mscoree,mshtml=\nthe program exists\n");
  // By the time the command returns, the temporary folder is gone, and no program was left beside
  // the quiz.
  EXPECT_FALSE(std::filesystem::exists(playFolder));
  EXPECT_FALSE(std::filesystem::exists(folder + "/capitales.exe"));
}

TEST(ZorviCommand, PlaySaysWhenThereIsNoDisplay) {
  const std::string quiz = writeTextFile(makeTestFolder("zorvi-no-display"), "quiz.toml", kQuiz);
  // The text lands among the options of env, so DISPLAY is removed even where the tests run on a
  // desktop.
  const CommandRun played = runZorvi("play " + quiz, "-u DISPLAY");
  EXPECT_EQ(played.exitCode, kExitBadInput);
  EXPECT_NE(played.err.find("there is no display to show the quiz on (DISPLAY is not set)"), std::string::npos)
      << played.err;
  // A display is named here so that the missing Wine is what stops the command and not the missing
  // display.
  const CommandRun noWine = runZorvi("play " + quiz, "DISPLAY=:99 WINE=/no/such/wine");
  EXPECT_EQ(noWine.exitCode, kExitBadInput);
  EXPECT_NE(noWine.err.find("cannot run /no/such/wine: install Wine"), std::string::npos) << noWine.err;
}

}  // namespace
}  // namespace zorvi

namespace zorvi {
namespace {

// A French locale, and a French LANGUAGE list in a locale other than C, as gettext reads them.
const char* const kFrenchEnvironments[] = {"LANG=fr_FR.UTF-8", "LANGUAGE=fr LANG=C.UTF-8"};

// Every line that zorvi writes in English reads otherwise in French; the help and the messages
// of each command, its errors, warnings, try's explanations and build's summary.
TEST(ZorviCommand, SpeaksFrenchInAFrenchLocale) {
  const std::string folder = makeTestFolder("zorvi-french");
  const std::string good = writeTextFile(folder, "good.toml", kQuiz);
  // The title's quote is never closed. The first line has 13 characters, so the error points to
  // column 14, just past its end, as expected further down.
  const std::string bad = writeTextFile(folder, "bad.toml", "title = \"Quiz\n[[question]]\nanswer = Paris\n");
  const std::string warned = writeTextFile(folder, "warned.toml",
                                           "title = \"T\"\nreward = \"text\"\n[[question]]\nanswer = \"A\"\n"
                                           "picture = \"chat.png\"\ntitel = \"x\"\n");
  const char* scenarios[] = {"", "chek", "--help", "check", "check " ZORVI_EXAMPLES "/capitales/quiz.toml",
                             "build --help", "check --help", "html --help", "play --help", "try --help",
                             "unpack --help", "picture --help", "new --help", "new x --layout photos", "scorm --help", "results --help", "try --bad",
                             "unpack nowhere.exe"};
  std::vector<std::string> runs(std::begin(scenarios), std::end(scenarios));
  for (const std::string& quiz : {good, bad, warned}) {
    // Each description goes through the commands whether it is good, broken or merely
    // questionable, so success, error and warning texts are all collected.
    runs.push_back("check " + quiz);
    runs.push_back("try " + quiz + " 1");
    runs.push_back("try " + quiz + " 1 Pari");
    runs.push_back("build " + quiz + " -o " + folder + "/out-$$.exe");
    runs.push_back("html " + quiz + " -o " + folder + "/out-$$.html");
  }
  // The shell replaces $$ with its process number, so the English run and each French run get a
  // folder of their own. With a fixed name the second run would be refused because the quiz exists
  // already, and the exit codes would differ.
  runs.push_back("new " + folder + "/started-$$ --layout pictures");
  runs.push_back("scorm " + good + " -o " + folder + "/out-$$.zip");
  runs.push_back("results " + good + " " + folder);
  for (const std::string& arguments : runs) {
    const CommandRun english = runZorvi(arguments);
    const std::string englishText = english.out + english.err;
    for (const char* environment : kFrenchEnvironments) {
      SCOPED_TRACE(std::string(environment) + " zorvi " + arguments);
      const CommandRun french = runZorvi(arguments, environment);
      // The language may change the words but not the outcome.
      EXPECT_EQ(french.exitCode, english.exitCode);
      std::istringstream lines(french.out + french.err);
      for (std::string line; std::getline(lines, line);) {
        // A line without a small letter, such as an empty one or a row of signs, has nothing to
        // translate and may be the same in both languages.
        const bool words = line.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
        if (words) {
          EXPECT_EQ(englishText.find(line + "\n"), std::string::npos) << "still English: " << line;
        }
      }
    }
  }
  // The slips zorvi try makes, its verdicts and its help, word for word.
  for (const char* environment : kFrenchEnvironments) {
    SCOPED_TRACE(environment);
    const CommandRun tried = runZorvi("try " + good + " 1", environment);
    // The comparison stops before the row with an article, so it covers the heading and the first
    // three slips. The labels are longer than in English, and the columns widen to fit.
    EXPECT_EQ(tried.out.substr(0, tried.out.find("  avec un article")),
              "Question 1, réponse \"Paris\" (comparé sous la forme \"PARIS\")\n"
              "  tel qu'écrit            \"Paris\"     BRAVO : même texte\n"
              "  en minuscules           \"paris\"     BRAVO : même texte\n"
              "  entouré d'espaces       \"  Paris \"  BRAVO : même texte\n");
    EXPECT_NE(tried.out.find("  une lettre en moins     \"Pais\"      Quasiment : 1 modification\n"), std::string::npos)
        << tried.out;
    EXPECT_EQ(runZorvi("try --help", environment).out.rfind("Utilisation : zorvi try QUIZ.toml N [TEXTE]\n", 0), 0u);
  }
  EXPECT_EQ(runZorvi("check " + bad, "LANG=fr_FR.UTF-8").err,
            bad + ":1:14: erreur : le texte n'est pas fermé : ajoutez \" à la fin de la ligne\n");
  // LANGUAGE outranks LANG when a message is chosen, and fr_CA is served by the same French texts
  // as fr_FR.
  EXPECT_EQ(runZorvi("check " + bad, "LANGUAGE=fr LANG=en_US.UTF-8").err,
            runZorvi("check " + bad, "LANG=fr_CA.UTF-8").err);
  // LC_ALL outranks LANG, and the C locale means English.
  EXPECT_EQ(runZorvi("check " + bad, "LC_ALL=C LANG=fr_FR.UTF-8").err, runZorvi("check " + bad).err);
}

// A mistyped command is met with the nearest one, a mistyped -o folder with its name.
TEST(ZorviCommand, HelpsWithSlips) {
  const std::string folder = makeTestFolder("zorvi-slips");
  const std::string quiz = writeTextFile(folder, "quiz.toml", kQuiz);
  struct Slip {
    std::string arguments;
    std::string start;  // of what zorvi says on its error output
  };
  // The first three are near a real command and get a suggestion, while "compile" is near none and
  // gets no guess. The last two differ in why the folder cannot be used: one does not exist, the
  // other is a file.
  const Slip slips[] = {
      {"chek", "zorvi: there is no command \"chek\": did you mean `check`?\n\n"},
      {"biuld", "zorvi: there is no command \"biuld\": did you mean `build`?\n\n"},
      {"unpak", "zorvi: there is no command \"unpak\": did you mean `unpack`?\n\n"},
      {"compile", "zorvi: there is no command \"compile\"\n\n"},
      {"build " + quiz + " -o " + folder + "/dist/quiz.exe",
       folder + "/dist/quiz.exe: error: cannot write the file: the folder " + folder +
           "/dist does not exist; make it first, or choose another place with -o\n"},
      {"html " + quiz + " -o " + quiz + "/quiz.html",
       quiz + "/quiz.html: error: cannot write the file: " + quiz + " is not a folder\n"},
  };
  for (const Slip& slip : slips) {
    SCOPED_TRACE(slip.arguments);
    const CommandRun ran = runZorvi(slip.arguments);
    // Only the start is compared, because more text can follow the message.
    EXPECT_EQ(ran.err.substr(0, slip.start.size()), slip.start);
  }
  // substr counts bytes: the sentence has 71 characters, and « and » take two bytes each in UTF-8,
  // which makes 73.
  EXPECT_EQ(runZorvi("chek", "LANG=fr_FR.UTF-8").err.substr(0, 73),
            "zorvi : il n'y a pas de commande « chek » : vouliez-vous dire `check` ?");
}

}  // namespace
}  // namespace zorvi

namespace zorvi {
namespace {

// zorvi new starts a quiz of every layout that checks without a problem and builds, and never
// writes over a file; dropped on zorvi, such a quiz becomes its program and its page.
TEST(ZorviCommand, StartsAQuizOfEachLayout) {
  const std::string folder = makeTestFolder("zorvi-new");
  for (const char* layout : {"list", "pictures", "audio", "video"}) {
    SCOPED_TRACE(layout);
    const std::string quiz = folder + "/" + layout;
    const CommandRun started = runZorvi("new " + quiz + " --layout " + layout);
    EXPECT_EQ(started.exitCode, kExitOk) << started.err;
    EXPECT_EQ(started.out.rfind("Started a quiz in " + quiz + ": quiz.toml", 0), 0u) << started.out;
    EXPECT_NE(started.out.find("zorvi check " + quiz + "/quiz.toml"), std::string::npos);
    const CommandRun checked = runZorvi("check " + quiz + "/quiz.toml");
    EXPECT_EQ(checked.exitCode, kExitOk);
    EXPECT_EQ(checked.err, "");
    EXPECT_EQ(checked.out, quiz + "/quiz.toml: no problems found (3 questions, layout " + layout + ")\n");
    // This leaves a quiz.exe in each folder, which the part on broken descriptions below has to
    // remove first.
    EXPECT_EQ(runZorvi("build " + quiz + "/quiz.toml").exitCode, kExitOk);
    const std::string written = fileText(quiz + "/quiz.toml");
    // The same command a second time must fail and leave the description as it was, since an
    // author may have edited it by then.
    const CommandRun again = runZorvi("new " + quiz + " --layout " + layout);
    EXPECT_EQ(again.exitCode, kExitBadInput);
    EXPECT_EQ(again.err, quiz + "/quiz.toml: error: exists already: zorvi new writes only new files; choose another "
                                "folder\n");
    EXPECT_EQ(fileText(quiz + "/quiz.toml"), written);
  }
  // With no --layout the quiz is a list.
  EXPECT_EQ(runZorvi("new " + folder + "/default").exitCode, kExitOk);
  EXPECT_NE(fileText(folder + "/default/quiz.toml").find("layout = \"list\""), std::string::npos);
  // A description or its folder given alone, as a file dropped on zorvi.exe: checked, then
  // written as its program and its page next to it.
  for (const std::string& dropped : {folder + "/list", folder + "/pictures/quiz.toml"}) {
    SCOPED_TRACE(dropped);
    // The path alone, with no command before it, is what the program receives when a file is
    // dropped on it. Both a folder and a description are tried.
    const CommandRun ran = runZorvi("\"" + dropped + "\"");
    EXPECT_EQ(ran.exitCode, kExitOk) << ran.err;
    EXPECT_NE(ran.out.find("Done: quiz.exe and quiz.html are next to "), std::string::npos) << ran.out;
  }
  EXPECT_TRUE(std::filesystem::exists(folder + "/list/quiz.html"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/pictures/quiz.html"));
  writeTextFile(folder + "/audio", "quiz.toml", "title = \"Q\n");
  // The program built earlier is taken away, so that its absence at the end proves that the broken
  // description wrote nothing.
  std::filesystem::remove(folder + "/audio/quiz.exe");
  const CommandRun mistaken = runZorvi(folder + "/audio");
  EXPECT_EQ(mistaken.exitCode, kExitBadInput);
  EXPECT_NE(mistaken.out.find("Nothing is written while the description has errors"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder + "/audio/quiz.exe"));
  // This folder holds the quiz folders but no quiz.toml directly, and subfolders are not searched.
  EXPECT_EQ(runZorvi(folder).err, folder + ": error: this folder holds no quiz.toml: drop the quiz's .toml file "
                                           "itself\n");
  const CommandRun unknown = runZorvi("new " + folder + "/photos --layout photos");
  EXPECT_EQ(unknown.exitCode, kExitUsage);
  // The layout is checked before the folder is made.
  EXPECT_FALSE(std::filesystem::exists(folder + "/photos"));
}

// Waits for `ready` for up to 20 seconds.
template <typename Condition>
bool waitUntil(Condition ready) {
  // A steady clock does not jump when the system time is set, so the limit holds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The condition is tested before the time, so one that is true already returns at once. It may
  // run many times, but not again once it has been true, which matters for waitpid: a child can be
  // collected only once.
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Ctrl-C while a converter runs (FluidSynth for a page's song, ffmpeg for a compressed sound in a
// program): the converter is stopped, its scratch folder removed, nothing written, and zorvi
// ends as interrupted.
TEST(ZorviCommand, CleansUpWhenInterruptedDuringAConversion) {
  // Both cases need a converter: a song for a web page and a compressed sound for a program.
  const struct {
    const char* command;
    const char* converter;
    const char* layout;
    std::string media;
    const char* output;
  } cases[] = {
      {"html", "fluidsynth", "audio", std::string(ZORVI_EXAMPLES) + "/chansons/frere-jacques.mid", "quiz.html"},
      {"build", "ffmpeg", "audio", ZORVI_TEST_DATA "/la-ms-adpcm.wav", "quiz.exe"},
  };
  for (const auto& sample : cases) {
    SCOPED_TRACE(sample.command);
    const std::string folder = makeTestFolder(std::string("zorvi-interrupted-") + sample.command);
    const std::string tools = folder + "/tools";
    const std::string scratch = folder + "/tmp";
    std::filesystem::create_directories(tools);
    std::filesystem::create_directories(scratch);
    const std::string pidFile = folder + "/converter.pid";
    // The fake converter notes its process number and then turns into sleep with exec, which keeps
    // that number, so the number in the file is that of the process to be stopped.
    const std::string fake =
        writeTextFile(tools, sample.converter, "#!/bin/sh\necho $$ > " + pidFile + "\nexec sleep 60\n");
    chmod(fake.c_str(), 0755);
    const std::string media = "media" + std::filesystem::path(sample.media).extension().string();
    std::filesystem::copy_file(sample.media, folder + "/" + media);
    const std::string quiz = writeTextFile(folder, "quiz.toml", std::string("title = \"Sons\"\nlayout = \"") +
                                                                    sample.layout + "\"\n[[question]]\nanswer = \"a\"\n"
                                                                    "media = \"" + media + "\"\n");
    const std::string output = folder + "/" + sample.output;
    // The fake tools come first, so they win over installed ones, and the rest of PATH stays so
    // that the script still finds sleep.
    const std::string path = tools + ":" + std::getenv("PATH");
    // The sound font is only a name that exists; the fake converter does not read it.
    const std::string font = writeTextFile(folder, "font.sf2", "font");
    // The test needs the process number of zorvi itself to interrupt it and collect its status,
    // which runZorvi hides behind a shell.
    const pid_t zorvi = fork();
    ASSERT_GE(zorvi, 0);
    if (zorvi == 0) {
      setenv("PATH", path.c_str(), 1);
      // Scratch folders go to a place of this test's own, so that one left behind can be noticed.
      setenv("TMPDIR", scratch.c_str(), 1);
      setenv("ZORVI_SOUNDFONT", font.c_str(), 1);
      unsetenv("LANG");
      unsetenv("LANGUAGE");
      unsetenv("LC_ALL");
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execl(ZORVI_BINARY, "zorvi", sample.command, quiz.c_str(), "-o", output.c_str(), static_cast<char*>(nullptr));
      // Reached only if zorvi could not be started. _exit ends the child without running the test
      // program's own cleanup a second time.
      _exit(127);
    }
    // The shell creates the file before echo fills it, so existence is not enough: more than one
    // character means at least a digit and the newline.
    const bool converting =
        waitUntil([&] { return std::filesystem::exists(pidFile) && fileText(pidFile).size() > 1; });
    const pid_t converter = converting ? std::stoi(fileText(pidFile)) : 0;
    // The signal goes to zorvi alone, whereas Ctrl-C in a terminal reaches the whole foreground
    // group. The converter therefore ends only if zorvi sees to it.
    kill(zorvi, SIGINT);
    int status = 0;
    const bool ended = waitUntil([&] { return waitpid(zorvi, &status, WNOHANG) == zorvi; });
    // This comes before the assertions, which leave the test at once and would otherwise leave a
    // hanging zorvi behind.
    if (!ended) kill(zorvi, SIGKILL);
    ASSERT_TRUE(converting);
    ASSERT_TRUE(ended);
    // 130 is 128 plus 2, the number of SIGINT, as shells report an interrupted command. Here zorvi
    // has to exit with that code itself after its cleanup, not die from the signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
    EXPECT_FALSE(std::filesystem::exists(output));
    // Signal 0 is not delivered; the call only asks whether the process exists, so a result other
    // than 0 means that the converter is gone.
    EXPECT_NE(kill(converter, 0), 0) << "the converter still runs";
  }
}

}  // namespace
}  // namespace zorvi
