#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "authoring/cli/exit_codes.h"
#include "authoring/files/file_bytes.h"
#include "authoring/pe/pe_resources.h"
#include "authoring/packing/quiz_packing.h"
#include "test_support.h"

namespace zorvi {
namespace {

const char kQuiz[] =
    "title = \"Capitales\"\n"
    "codes = [\"A\"]\n"
    "[[question]]\n"
    "answer = \"Paris\"\n"
    "prompt = \"France\"\n";

struct Ran {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string fileText(const std::string& path) {
  Bytes bytes;
  readFileBytes(path, bytes);
  return std::string(bytes.begin(), bytes.end());
}

// Runs the zorvi binary with `arguments` (and `environment`, "NAME=value ..." for env), in English
// unless `environment` chooses a language. Its output goes to files of the running test's own,
// as ctest runs tests side by side.
Ran runZorvi(const std::string& arguments, const std::string& environment = "") {
  const std::string stem = ::testing::TempDir() + "/zorvi-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string out = stem + ".out";
  const std::string err = stem + ".err";
  const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " \"" ZORVI_BINARY
                              "\" " + arguments + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(out), fileText(err)};
}

// The sounds of check-big-media.sh: two references to one 1.1 GB WAV, sparse, took zorvi check to
// 7.9 GB; an MS ADPCM WAV crashes the media player under Wine.
TEST(ZorviCommand, ChecksSoundsBeforeTheyReachThePlayer) {
  const std::string folder = makeTestFolder("zorvi-sounds");
  Bytes adpcm;
  ASSERT_TRUE(readFileBytes(ZORVI_TEST_DATA "/la-ms-adpcm.wav", adpcm));
  ASSERT_TRUE(writeFileBytes(folder + "/la.wav", adpcm));
  ASSERT_TRUE(writeFileBytes(folder + "/big.wav", Bytes(adpcm.begin(), adpcm.begin() + 44)));
  std::filesystem::resize_file(folder + "/big.wav", 1'100'000'000);
  const std::string audio = "title = \"S\"\nlayout = \"audio\"\n";
  const std::string question = "[[question]]\nanswer = \"a\"\n";
  const std::string compressed =
      writeTextFile(folder, "compressed.toml", audio + question + "media = \"la.wav\"\n");
  const std::string twice = question + "media = \"big.wav\"\n" + question + "media = \"big.wav\"\n";
  const std::string big = writeTextFile(folder, "big.toml", audio + twice);
  const Ran built = runZorvi("build " + compressed);
  EXPECT_EQ(built.exitCode, kExitOk);
  EXPECT_EQ(built.err, compressed +
                           ":5:9: warning: question 1: media la.wav is a WAV sound encoded as MS ADPCM, which the "
                           "player may fail to play, or crash on: convert it to PCM, for example with: sox la.wav -e "
                           "signed-integer la-pcm.wav\n");
  const Ran checked = runZorvi("check " + big);
  EXPECT_EQ(checked.exitCode, kExitBadInput);
  for (const char* place : {":5:9: error: question 1", ":8:9: error: question 2"}) {
    EXPECT_NE(checked.err.find(big + place + ": media big.wav is larger than the 100.0 MB"), std::string::npos);
  }
}

TEST(ZorviCommand, ExitCodesAndTheEmbeddedPlayer) {
  const std::string folder = makeTestFolder("zorvi");
  const std::string good = writeTextFile(folder, "good.toml", kQuiz);
  const std::string bad = writeTextFile(folder, "bad.toml", "author = \"nobody\"\n");
  EXPECT_EQ(runZorvi("--version").out, "zorvi " ZORVI_VERSION "\n");
  EXPECT_EQ(runZorvi("--help").exitCode, kExitOk);
  for (const char* command : {"build", "check", "unpack", "try", "picture", "play"}) {
    SCOPED_TRACE(command);
    const Ran help = runZorvi(std::string(command) + " --help");
    EXPECT_EQ(help.exitCode, kExitOk);
    EXPECT_EQ(help.out.rfind(std::string("Usage: zorvi ") + command + " ", 0), 0u) << help.out;
    const Ran bare = runZorvi(command);
    EXPECT_EQ(bare.exitCode, kExitUsage);
    EXPECT_EQ(bare.err.rfind(std::string("zorvi ") + command + ": which ", 0), 0u) << bare.err;
  }
  EXPECT_EQ(runZorvi("").exitCode, kExitUsage);
  EXPECT_EQ(runZorvi("pack " + good).exitCode, kExitUsage);
  EXPECT_EQ(runZorvi("build " + good + " --fast").exitCode, kExitUsage);
  EXPECT_EQ(runZorvi("build " + bad).exitCode, kExitBadInput);
  EXPECT_EQ(runZorvi("check " + bad).exitCode, kExitBadInput);
  EXPECT_EQ(runZorvi("build " + folder + "/missing.toml").exitCode, kExitBadInput);
  EXPECT_EQ(runZorvi("build " + good + " -o " + folder + "/no/such/folder/out.exe").exitCode, kExitBadInput);
  EXPECT_EQ(runZorvi("check " + good).exitCode, kExitOk);
  ASSERT_EQ(runZorvi("build " + good).exitCode, kExitOk);

  Bytes image;
  ASSERT_TRUE(readFileBytes(folder + "/good.exe", image));
  std::vector<Resource> resources;
  ASSERT_EQ(readResources(image, resources), PeStatus::kOk);
  EXPECT_NE(findResource(resources, ResourceName::named(kContentResourceType), ResourceName::number(kQuizContentResource)),
            nullptr);
  EXPECT_NE(findResource(resources, ResourceName::named(kContentResourceType), ResourceName::number(kCodeListResource)),
            nullptr);

  Bytes player;
  ASSERT_TRUE(readFileBytes(ZORVI_EMBEDDED_PLAYER, player));
  const CheckerResult checked = checkWithPefile(image, player);
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  std::vector<Resource> playerResources;
  ASSERT_EQ(readResources(player, playerResources), PeStatus::kOk);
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

// Each example is checked without a warning, built with the real player (pefile agreeing with
// zorvi's own reader), unpacked, and built again to the very same program.
TEST(ZorviCommand, EveryExampleBuildsAndUnpacksToTheSameProgram) {
  const Bytes player = fileBytes(ZORVI_EMBEDDED_PLAYER);
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZORVI_EXAMPLES)) {
    const std::string name = entry.path().filename().string();
    const std::string description = entry.path().string() + "/" + name + ".toml";
    if (!std::filesystem::exists(description)) continue;
    SCOPED_TRACE(name);
    ++examples;
    const std::string folder = makeTestFolder("example-" + name);
    const Ran checked = runZorvi("check " + description);
    EXPECT_EQ(checked.exitCode, kExitOk);
    EXPECT_EQ(checked.err, "");

    const std::string first = folder + "/" + name + ".exe";
    const Ran built = runZorvi("build " + description + " -o " + first);
    ASSERT_EQ(built.exitCode, kExitOk) << built.err;
    const Bytes image = fileBytes(first);
    const CheckerResult pefile = checkWithPefile(image, player);
    ASSERT_EQ(pefile.exitCode, 0) << pefile.output;
    std::vector<Resource> resources;
    ASSERT_EQ(readResources(image, resources), PeStatus::kOk);
    EXPECT_EQ(pefile.output, listResources(resources));

    const Ran unpacked = runZorvi("unpack " + first + " -o " + folder + "/unpacked");
    ASSERT_EQ(unpacked.exitCode, kExitOk) << unpacked.err;
    EXPECT_EQ(unpacked.out.find("note:"), std::string::npos) << unpacked.out;
    const Ran rebuilt = runZorvi("build " + folder + "/unpacked/" + name + ".toml -o " + folder + "/again.exe");
    ASSERT_EQ(rebuilt.exitCode, kExitOk) << rebuilt.err;
    EXPECT_TRUE(fileBytes(folder + "/again.exe") == image);
  }
  EXPECT_GE(examples, 6);
}

TEST(ZorviCommand, PlayOpensTheQuizInItsOwnFolder) {
  const std::string folder = makeTestFolder("zorvi-play");
  const std::string quiz = writeTextFile(folder, "capitales.toml", kQuiz);
  const std::string log = folder + "/wine.log";
  const Ran played =
      runZorvi("play " + quiz, "DISPLAY=:99 WINE=" ZORVI_FAKE_WINE " ZORVI_FAKE_WINE_LOG=" + log);
  ASSERT_EQ(played.exitCode, kExitOk) << played.err;
  EXPECT_NE(played.out.find("Opening the quiz; close its window to come back.\nThe quiz program ended with code 3.\n"),
            std::string::npos)
      << played.out;

  const std::string started = fileText(log);
  const size_t folderStart = started.find("folder=") + 7;
  const std::string playFolder = started.substr(folderStart, started.find('\n') - folderStart);
  EXPECT_NE(playFolder.find("zorvi-play-"), std::string::npos) << started;
  EXPECT_EQ(started, "folder=" + playFolder + "\nprogram=" + playFolder +
                         "/capitales.exe\noverrides=mscoree,mshtml=\nthe program exists\n");
  EXPECT_FALSE(std::filesystem::exists(playFolder));
  EXPECT_FALSE(std::filesystem::exists(folder + "/capitales.exe"));
}

TEST(ZorviCommand, PlaySaysWhenThereIsNoDisplay) {
  const std::string quiz = writeTextFile(makeTestFolder("zorvi-no-display"), "quiz.toml", kQuiz);
  const Ran played = runZorvi("play " + quiz, "-u DISPLAY");
  EXPECT_EQ(played.exitCode, kExitBadInput);
  EXPECT_NE(played.err.find("there is no display to show the quiz on (DISPLAY is not set)"), std::string::npos)
      << played.err;
  const Ran noWine = runZorvi("play " + quiz, "DISPLAY=:99 WINE=/no/such/wine");
  EXPECT_EQ(noWine.exitCode, kExitBadInput);
  EXPECT_NE(noWine.err.find("cannot run /no/such/wine: install Wine"), std::string::npos) << noWine.err;
}

}  // namespace
}  // namespace zorvi

namespace zorvi {
namespace {

// Every line that zorvi writes in English reads otherwise in French; the help and the messages
// of each command, its errors, warnings, try's explanations and build's summary.
TEST(ZorviCommand, SpeaksFrenchInAFrenchLocale) {
  const std::string folder = makeTestFolder("zorvi-french");
  const std::string good = writeTextFile(folder, "good.toml", kQuiz);
  const std::string bad = writeTextFile(folder, "bad.toml", "title = \"Quiz\n[[question]]\nanswer = Paris\n");
  const std::string warned = writeTextFile(folder, "warned.toml",
                                           "title = \"T\"\nreward = \"text\"\n[[question]]\nanswer = \"A\"\n"
                                           "picture = \"chat.png\"\ntitel = \"x\"\n");
  const char* scenarios[] = {"", "chek", "--help", "check", "check " ZORVI_EXAMPLES "/capitales/quiz.toml",
                             "build --help", "check --help", "html --help", "play --help", "try --help",
                             "unpack --help", "picture --help", "new --help", "new x --layout photos", "try --bad",
                             "unpack nowhere.exe"};
  std::vector<std::string> runs(std::begin(scenarios), std::end(scenarios));
  for (const std::string& quiz : {good, bad, warned}) {
    runs.push_back("check " + quiz);
    runs.push_back("try " + quiz + " 1");
    runs.push_back("try " + quiz + " 1 Pari");
    runs.push_back("build " + quiz + " -o " + folder + "/out-$$.exe");
    runs.push_back("html " + quiz + " -o " + folder + "/out-$$.html");
  }
  runs.push_back("new " + folder + "/started-$$ --layout pictures");
  for (const std::string& arguments : runs) {
    SCOPED_TRACE(arguments);
    const Ran english = runZorvi(arguments);
    const Ran french = runZorvi(arguments, "LANG=fr_FR.UTF-8");
    EXPECT_EQ(french.exitCode, english.exitCode);
    const std::string englishText = english.out + english.err;
    std::istringstream lines(french.out + french.err);
    for (std::string line; std::getline(lines, line);) {
      const bool words = line.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
      if (words) EXPECT_EQ(englishText.find(line + "\n"), std::string::npos) << "still English: " << line;
    }
  }
  EXPECT_EQ(runZorvi("check " + bad, "LANG=fr_FR.UTF-8").err,
            bad + ":1:14: erreur : le texte n'est pas fermé : ajoutez \" à la fin de la ligne\n");
  EXPECT_EQ(runZorvi("check " + bad, "LANGUAGE=fr LANG=en_US.UTF-8").err,
            runZorvi("check " + bad, "LANG=fr_CA.UTF-8").err);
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
    const Ran ran = runZorvi(slip.arguments);
    EXPECT_EQ(ran.err.substr(0, slip.start.size()), slip.start);
  }
  EXPECT_EQ(runZorvi("chek", "LANG=fr_FR.UTF-8").err.substr(0, 73),
            "zorvi : il n'y a pas de commande « chek » : vouliez-vous dire `check` ?");
}

}  // namespace
}  // namespace zorvi

namespace zorvi {
namespace {

// zorvi new starts a quiz of every layout that checks without a problem and builds, and never
// writes over a file.
TEST(ZorviCommand, StartsAQuizOfEachLayout) {
  const std::string folder = makeTestFolder("zorvi-new");
  for (const char* layout : {"list", "pictures", "audio", "video"}) {
    SCOPED_TRACE(layout);
    const std::string quiz = folder + "/" + layout;
    const Ran started = runZorvi("new " + quiz + " --layout " + layout);
    EXPECT_EQ(started.exitCode, kExitOk) << started.err;
    EXPECT_EQ(started.out.rfind("Started a quiz in " + quiz + ": quiz.toml", 0), 0u) << started.out;
    EXPECT_NE(started.out.find("zorvi check " + quiz + "/quiz.toml"), std::string::npos);
    const Ran checked = runZorvi("check " + quiz + "/quiz.toml");
    EXPECT_EQ(checked.exitCode, kExitOk);
    EXPECT_EQ(checked.err, "");
    EXPECT_EQ(checked.out, quiz + "/quiz.toml: no problems found (3 questions, layout " + layout + ")\n");
    EXPECT_EQ(runZorvi("build " + quiz + "/quiz.toml").exitCode, kExitOk);
    const std::string written = fileText(quiz + "/quiz.toml");
    const Ran again = runZorvi("new " + quiz + " --layout " + layout);
    EXPECT_EQ(again.exitCode, kExitBadInput);
    EXPECT_EQ(again.err, quiz + "/quiz.toml: error: exists already: zorvi new writes only new files; choose another "
                                "folder\n");
    EXPECT_EQ(fileText(quiz + "/quiz.toml"), written);
  }
  EXPECT_EQ(runZorvi("new " + folder + "/default").exitCode, kExitOk);
  EXPECT_NE(fileText(folder + "/default/quiz.toml").find("layout = \"list\""), std::string::npos);
  const Ran unknown = runZorvi("new " + folder + "/photos --layout photos");
  EXPECT_EQ(unknown.exitCode, kExitUsage);
  EXPECT_FALSE(std::filesystem::exists(folder + "/photos"));
}

}  // namespace
}  // namespace zorvi
