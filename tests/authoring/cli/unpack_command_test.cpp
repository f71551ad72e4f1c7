/*
 * Builds quiz programs from descriptions, unpacks them again and checks that nothing is lost or
 * overwritten on the way. The build and unpack helpers run the commands in this process on a small
 * fixture player, and the tests then compare files on disk byte by byte. The strongest check is
 * the round trip: the unpacked description, built again, has to give the same program. The other
 * tests cover the names given to unpacked files, the refusals and their exact messages, and the
 * rule that files which already exist stay as they are.
 */
#include "authoring/cli/unpack_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/cli/build_command.h"
#include "authoring/cli/exit_codes.h"
#include "authoring/files/file_bytes.h"
#include "authoring/packing/quiz_unpacking.h"
#include "authoring/cli/tool_platform.h"
#include "test_support.h"

namespace zorvi {
namespace {

CommandRun build(const std::string& description, const std::string& output) {
  return runCommand(fixturePlayer(), [&](const ToolContext& tool) { return runBuild({description, output}, tool); });
}

CommandRun unpack(const std::string& program, const std::string& folder) {
  return runCommand(fixturePlayer(), [&](const ToolContext& tool) { return runUnpack(program, folder, tool); });
}

// A failed read is reported with EXPECT because ASSERT returns without a value and so cannot be
// used in a function that returns one. The test then goes on with whatever bytes there are.
Bytes fileBytes(const std::string& path) {
  Bytes bytes;
  EXPECT_TRUE(readFileBytes(path, bytes)) << path;
  return bytes;
}

std::string fileText(const std::string& path) {
  const Bytes bytes = fileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Builds folder/quiz.toml, unpacks the program into folder/unpacked, builds that again and
// expects the very same program.
void expectRoundTrip(const std::string& folder) {
  // An ASSERT in a helper leaves only the helper, so a caller with further steps would carry on
  // with them. Here the check is the last step of its caller's loop.
  const CommandRun first = build(folder + "/quiz.toml", folder + "/first.exe");
  ASSERT_EQ(first.exitCode, kExitOk) << first.err;
  const CommandRun unpacked = unpack(folder + "/first.exe", folder + "/unpacked");
  ASSERT_EQ(unpacked.exitCode, kExitOk) << unpacked.err;
  // The description is named after the program, not after the original quiz.toml: first.exe gives
  // first.toml.
  const CommandRun second = build(folder + "/unpacked/first.toml", folder + "/second.exe");
  ASSERT_EQ(second.exitCode, kExitOk) << second.err << fileText(folder + "/unpacked/first.toml");
  // Comparing with == inside EXPECT_TRUE keeps a failure from printing two whole programs; the
  // unpacked description is shown instead.
  EXPECT_TRUE(fileBytes(folder + "/first.exe") == fileBytes(folder + "/second.exe"))
      << fileText(folder + "/unpacked/first.toml");
}

// The keys stand in the order in which unpacking writes them, so the text that comes back can be
// compared with this one, picture names apart. The strings try the hard cases: escaped quotes, a
// line break, a backslash, the control character U+0081 and an empty text at the start of a list.
// The text begins with keys of the quiz itself, so another such key can be put in front of it.
const char kEveryKey[] =
    "title = \"Capitales \\\"d'Europe\\\"\"\n"
    "author = \"Camille\"\n"
    "explanation = \"Deux lignes :\\nla ville, puis le pays. \\\\o/ \\u0081\"\n"
    "layout = \"pictures\"\n"
    "answers = 2\n"
    "captions = [\"Ville\", \"Pays\"]\n"
    "reward = \"text+picture\"\n"
    "background = \"#102030\"\n"
    "codes = [\"A\", \"\", \"ABC\"]\n"
    "link = \"mailto:cam@example.org\"\n"
    "footer = \"Quiz de Zoé\"\n"
    "\n"
    "[[question]]\n"
    "answer = [\"Paris\", \"Lutèce\"]\n"
    "answer2 = \"France\"\n"
    "prompt = \"Où ?\"\n"
    "reward = \"Bravo !\"\n"
    "picture = \"tour.jpg\"\n"
    "reward_picture = \"tour.jpg\"\n"
    "\n"
    "[[question]]\n"
    "answer = \"Bruxelles\"\n"
    "answer2 = \"-\"\n"
    "reward = \"Très « bien »\"\n"
    "picture = \"paris.png\"\n"
    "\n"
    "[[question]]\n"
    "answer = \"Rome\"\n"
    "answer2 = [\"\", \"l'Italie\", \"Italia \\\"bella\\\"\"]\n"
    "reward_picture = \"paris.png\"\n";

// The names are the ones that kEveryKey refers to, so both files must be in the folder before that
// description is built.
void writePictures(const std::string& folder) {
  ASSERT_TRUE(writeFileBytes(folder + "/paris.png", fileBytes(ZORVI_TEST_DATA "/picture.png")));
  ASSERT_TRUE(writeFileBytes(folder + "/tour.jpg", fileBytes(ZORVI_TEST_DATA "/picture.jpg")));
}

TEST(UnpackCommand, WritesTheDescriptionInTheDocumentedOrder) {
  const std::string folder = makeTestFolder("unpack-order");
  writePictures(folder);
  writeTextFile(folder, "quiz.toml", kEveryKey);
  ASSERT_EQ(build(folder + "/quiz.toml", folder + "/capitales.exe").exitCode, kExitOk);
  const CommandRun run = unpack(folder + "/capitales.exe", folder + "/out");
  ASSERT_EQ(run.exitCode, kExitOk) << run.err;
  // The four files are two for question 1, one for question 2 and one for question 3; the
  // description is counted apart from them.
  EXPECT_EQ(run.out, "Unpacked " + folder + "/capitales.exe into " + folder +
                         "/out: capitales.toml (3 questions) and 4 files\n");
  // Unpacked pictures take their number from the question, not from a running count, so
  // reward3.png exists without a reward2.
  EXPECT_EQ(fileText(folder + "/out/capitales.toml"),
            "title = \"Capitales \\\"d'Europe\\\"\"\n"
            "author = \"Camille\"\n"
            "explanation = \"Deux lignes :\\nla ville, puis le pays. \\\\o/ \\u0081\"\n"
            "layout = \"pictures\"\n"
            "answers = 2\n"
            "captions = [\"Ville\", \"Pays\"]\n"
            "reward = \"text+picture\"\n"
            "background = \"#102030\"\n"
            "codes = [\"A\", \"\", \"ABC\"]\n"
            "link = \"mailto:cam@example.org\"\n"
            "footer = \"Quiz de Zoé\"\n"
            "\n"
            "[[question]]\n"
            "answer = [\"Paris\", \"Lutèce\"]\n"
            "answer2 = \"France\"\n"
            "prompt = \"Où ?\"\n"
            "reward = \"Bravo !\"\n"
            "picture = \"picture1.jpg\"\n"
            "reward_picture = \"reward1.jpg\"\n"
            "\n"
            "[[question]]\n"
            "answer = \"Bruxelles\"\n"
            "answer2 = \"-\"\n"
            "reward = \"Très « bien »\"\n"
            "picture = \"picture2.png\"\n"
            "\n"
            "[[question]]\n"
            "answer = \"Rome\"\n"
            "answer2 = [\"\", \"l'Italie\", \"Italia \\\"bella\\\"\"]\n"
            "reward_picture = \"reward3.png\"\n");
  // tour.jpg serves twice in question 1 and comes back as two files, each with the original bytes.
  EXPECT_EQ(fileBytes(folder + "/out/picture1.jpg"), fileBytes(folder + "/tour.jpg"));
  EXPECT_EQ(fileBytes(folder + "/out/reward1.jpg"), fileBytes(folder + "/tour.jpg"));
  EXPECT_EQ(fileBytes(folder + "/out/reward3.png"), fileBytes(folder + "/paris.png"));
}

TEST(UnpackCommand, GivesBackTheSameProgram) {
  const std::string media = "[[question]]\nanswer = \"A\"\nmedia = \"a.wav\"\n"
                            "[[question]]\nanswer = \"B\"\nmedia = \"b.mid\"\n"
                            "[[question]]\nanswer = \"C\"\nmedia = \"c.dat\"\n";
  // Each case tries something that could get lost on the way: scrambling turned off, an empty
  // answer, a list of answers beside a single one, an empty footer and the other layouts. In the
  // last case the reward appended after the media lines belongs to the third question, because a
  // TOML key goes to the table opened last.
  const std::string cases[] = {
      kEveryKey,
      "scramble = false\n" + std::string(kEveryKey),
      "title = \"T\"\nscramble = false\n[[question]]\nanswer = \"A\"\n",
      "title = \"T\"\n[[question]]\nanswer = \"\"\n",
      "title = \"T\"\n[[question]]\nanswer = [\"Un\", \"1\"]\n[[question]]\nanswer = \"Deux\"\n",
      "title = \"T\"\nlayout = \"audio\"\nreward = \"word-count\"\nfooter = \"\"\n" + media,
      "title = \"T\"\nlayout = \"video\"\nreward = \"all-solved\"\n" + media + "reward = \"Fini\"\n",
  };
  int n = 0;
  for (const std::string& description : cases) {
    SCOPED_TRACE(description);
    // Each case gets a numbered folder of its own, so no file from an earlier case can stand in
    // the way of unpacking.
    const std::string folder = makeTestFolder("unpack-round-trip-" + std::to_string(++n));
    writePictures(folder);
    ASSERT_TRUE(writeFileBytes(folder + "/a.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}));
    ASSERT_TRUE(writeFileBytes(folder + "/b.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}));
    // These bytes carry no mark of a known sound format, unlike the two files above, so the round
    // trip also covers media of an unknown kind.
    ASSERT_TRUE(writeFileBytes(folder + "/c.dat", {1, 2, 3}));
    writeTextFile(folder, "quiz.toml", description);
    expectRoundTrip(folder);
  }
}

TEST(UnpackCommand, NamesMediaByWhatThePlayerMakesOfThem) {
  const std::string folder = makeTestFolder("unpack-media");
  ASSERT_TRUE(writeFileBytes(folder + "/a.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}));
  ASSERT_TRUE(writeFileBytes(folder + "/b.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}));
  // The third question has no media, which must not stop the build or drop the question from the
  // unpacked description.
  writeTextFile(folder, "quiz.toml",
                "title = \"T\"\nlayout = \"video\"\n[[question]]\nanswer = \"A\"\nmedia = \"a.wav\"\n"
                "[[question]]\nanswer = \"B\"\nmedia = \"b.mid\"\n[[question]]\nanswer = \"C\"\n");
  ASSERT_EQ(build(folder + "/quiz.toml", folder + "/sons.exe").exitCode, kExitOk);
  ASSERT_EQ(unpack(folder + "/sons.exe", folder + "/out").exitCode, kExitOk);
  // The stem comes from the layout and the number from the question, while the extension matches
  // what the bytes are: a sound in a video quiz is still named .wav.
  EXPECT_EQ(fileBytes(folder + "/out/video1.wav"), fileBytes(folder + "/a.wav"));
  EXPECT_EQ(fileBytes(folder + "/out/video2.mid"), fileBytes(folder + "/b.mid"));
  EXPECT_NE(fileText(folder + "/out/sons.toml").find("[[question]]\nanswer = \"C\"\n"), std::string::npos);
}

TEST(UnpackCommand, RefusesWhatItCannotUnpack) {
  const std::string folder = makeTestFolder("unpack-bad");
  writeTextFile(folder, "quiz.toml", "title = \"T\"\n[[question]]\nanswer = \"A\"\n");
  ASSERT_EQ(build(folder + "/quiz.toml", folder + "/quiz.exe").exitCode, kExitOk);
  writeTextFile(folder, "notes.exe", "not a program");
  ASSERT_TRUE(writeFileBytes(folder + "/player.exe", fixturePlayer()));
  // A crafted image whose resource tree reuses its parts, so that walking it in full would cost
  // far more than its size suggests.
  ASSERT_TRUE(writeFileBytes(folder + "/amplify.exe", amplifyingImage(15, 64)));
  std::filesystem::create_directories(folder + "/folder.exe");
  writeTextFile(folder, "file", "a file where the folder should go");
  std::filesystem::create_directories(folder + "/taken");
  // quiz.exe unpacks to a description named quiz.toml, which is the name already taken here.
  writeTextFile(folder + "/taken", "quiz.toml", "mine");

  struct Case {
    std::string program;
    std::string folder;
    std::string err;
  };
  // The device has to be refused by its kind, as reading /dev/zero would never come to an end. The
  // fixture player is a valid program without a quiz, so it gets another message than the text
  // file, which is no program. The last two cases use a good program and fail on the output folder
  // alone.
  const Case cases[] = {
      {folder + "/missing.exe", folder + "/a", folder + "/missing.exe: error: does not exist\n"},
      {folder + "/folder.exe", folder + "/a", folder + "/folder.exe: error: is a folder, not a file\n"},
      {"/dev/zero", folder + "/a", "/dev/zero: error: is a device, not a file\n"},
      {folder + "/amplify.exe", folder + "/a",
       folder + "/amplify.exe: error: this is not a Windows program that zorvi can read: the executable's resource "
                "tree uses the same parts many times over, as only a damaged or crafted file does\n"},
      {folder + "/notes.exe", folder + "/b",
       folder + "/notes.exe: error: this is not a Windows program that zorvi can read: the file ends inside its own "
                                      "headers or sections\n"},
      {folder + "/player.exe", folder + "/c", folder + "/player.exe: error: this program holds no quiz\n"},
      {folder + "/quiz.exe", folder + "/taken",
       folder + "/taken/quiz.toml: error: exists already: choose another folder with -o\n"},
      {folder + "/quiz.exe", folder + "/file",
       folder + "/file: error: is not a folder: choose another folder with -o\n"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.program);
    const CommandRun run = unpack(entry.program, entry.folder);
    EXPECT_EQ(run.exitCode, kExitBadInput);
    EXPECT_EQ(run.err, entry.err);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(fileText(folder + "/taken/quiz.toml"), "mine");
  // A refused program leaves no empty output folder behind.
  EXPECT_FALSE(std::filesystem::exists(folder + "/a"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/c"));
}

// Whatever stands at one of the names, even a link that leads nowhere, stops unpacking before
// anything is written: nothing is ever written through it, inside the folder or out.
TEST(UnpackCommand, NeverWritesThroughWhatStandsInTheFolder) {
  const std::string folder = makeTestFolder("unpack-links");
  writePictures(folder);
  // This description makes picture2.png one of the names to be written, and that is where the
  // links below are placed.
  writeTextFile(folder, "quiz.toml", kEveryKey);
  ASSERT_EQ(build(folder + "/quiz.toml", folder + "/quiz.exe").exitCode, kExitOk);
  writeTextFile(folder, "mine.png", "mine");
  struct Case {
    const char* name;
    const char* target;  // of the link out/picture2.png
  };
  const Case cases[] = {
      {"a link that leads nowhere", "../ELSEWHERE.png"},
      {"a link to a file", "../mine.png"},
      {"a link to a folder", ".."},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    const std::string out = folder + "/out";
    // remove_all deletes a symbolic link itself and does not follow it; otherwise the link to ".."
    // of the third case would take the test's own folder along.
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    // A relative target is resolved from the folder that holds the link, so "../mine.png" is the
    // file beside quiz.exe.
    std::filesystem::create_symlink(entry.target, out + "/picture2.png");
    const CommandRun run = unpack(folder + "/quiz.exe", out);
    EXPECT_EQ(run.exitCode, kExitBadInput);
    EXPECT_EQ(run.err, out + "/picture2.png: error: exists already: choose another folder with -o\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/ELSEWHERE.png"));
    EXPECT_EQ(fileText(folder + "/mine.png"), "mine");
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(out)) names.push_back(item.path().filename());
    // The link is still the only entry: neither the description nor picture1.jpg was written
    // before the clash was found.
    EXPECT_EQ(names, std::vector<std::string>{"picture2.png"});
  }
}

TEST(UnpackCommand, CreatesFilesOnlyNew) {
  const std::string folder = makeTestFolder("unpack-new-files");
  writeTextFile(folder, "mine.txt", "mine");
  std::filesystem::create_symlink("ELSEWHERE.txt", folder + "/dangling");
  std::filesystem::create_symlink("mine.txt", folder + "/link");
  const uint8_t text[] = {'n', 'e', 'w'};
  // A file, a link to nothing and a link to a file must give the same result. The dangling link is
  // the delicate one, as a plain existence test follows it and finds nothing.
  for (const char* name : {"mine.txt", "dangling", "link"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(writeNewFile(folder + "/" + name, text, sizeof text), NewFileResult::kExists);
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/ELSEWHERE.txt"));
  EXPECT_EQ(fileText(folder + "/mine.txt"), "mine");
  // The array has no closing zero, so sizeof gives exactly the three bytes that are read back.
  EXPECT_EQ(writeNewFile(folder + "/new.txt", text, sizeof text), NewFileResult::kWritten);
  EXPECT_EQ(fileText(folder + "/new.txt"), "new");
  // A missing parent folder is a failure and not a name already taken, and it is not created on
  // the way.
  EXPECT_EQ(writeNewFile(folder + "/missing/new.txt", text, 1), NewFileResult::kFailed);
}

TEST(UnpackCommand, NeedsTheKeyTheQuizWasMadeWith) {
  const std::string folder = makeTestFolder("unpack-key");
  writeTextFile(folder, "quiz.toml", "title = \"T\"\n[[question]]\nanswer = \"Paris\"\n");
  ASSERT_EQ(build(folder + "/quiz.toml", folder + "/quiz.exe").exitCode, kExitOk);
  UnpackedQuiz unpacked;
  std::string error;
  // unpackQuiz is called directly because the command line used in these tests offers no way to
  // pass another key.
  EXPECT_FALSE(unpackQuiz(fileBytes(folder + "/quiz.exe"), "AnotherKeyOf21Letters", unpacked, error));
  EXPECT_EQ(error, "the quiz in this program cannot be read: it was made with another key, or it is damaged");
}

TEST(UnpackCommand, NamesItsFolderAfterTheProgram) {
  // The extension is dropped in small or capital letters, and the folder stays beside the program.
  EXPECT_EQ(defaultUnpackFolder("jeux/capitales.exe"), "jeux/capitales");
  EXPECT_EQ(defaultUnpackFolder("capitales.EXE"), "capitales");
  // A program named without an extension is not its own folder.
  EXPECT_EQ(defaultUnpackFolder("jeux/capitales"), "jeux/capitales_files");
}

TEST(UnpackCommand, UnpacksAProgramWithoutAnExtensionBesideIt) {
  const std::string folder = makeTestFolder("unpack-no-extension");
  writeTextFile(folder, "quiz.toml", "title = \"T\"\n[[question]]\nanswer = \"Paris\"\n");
  // The output name is used as given, without adding .exe. A file and a folder cannot share one
  // name, hence the "_files" folder expected below.
  ASSERT_EQ(build(folder + "/quiz.toml", folder + "/quiz").exitCode, kExitOk);
  // This goes through unpackCommand with its argument list, not runUnpack, so that the default
  // folder is chosen as on a real command line.
  const CommandRun unpacked =
      runCommand(fixturePlayer(), [&](const ToolContext& tool) { return unpackCommand({folder + "/quiz"}, tool); });
  EXPECT_EQ(unpacked.exitCode, kExitOk) << unpacked.err;
  EXPECT_NE(fileText(folder + "/quiz_files/quiz.toml").find("answer = \"Paris\""), std::string::npos);
}

}  // namespace
}  // namespace zorvi
