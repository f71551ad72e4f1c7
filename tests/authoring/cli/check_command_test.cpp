/*
 * Runs runCheck on small quiz documents and compares its exit code, summary and messages word for
 * word. check() lays out a folder of sample files, writes the document beside them as quiz.toml
 * and returns the run's result with the folder's path. Two tests look at the summary on out, and a
 * table test sends the rows of kBadQuizzes through the same helper and compares err. Documents are
 * glued together from short prefixes and questions(), so the expected line numbers depend on how
 * many lines those pieces take. check() changes the current directory of the whole process while
 * the command runs, so two calls must not overlap.
 */
#include "authoring/cli/check_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "authoring/cli/exit_codes.h"
#include "authoring/files/file_bytes.h"
#include "test_support.h"

namespace zorvi {
namespace {

// The result of the run together with the folder it ran in, so that a test can also look at which
// files are there afterwards.
struct Checked : CommandRun {
  std::string folder;
};

// Checks `document` as quiz.toml in a folder that also holds a good PNG, a file that is no
// picture, an MS ADPCM sound, a folder and a named pipe.
Checked check(const std::string& document) {
  const std::string folder = makeTestFolder("check");
  Bytes png;
  // EXPECT and not ASSERT: GoogleTest's ASSERT macros return without a value, so they do not
  // compile in a function that returns a Checked. A failed copy is recorded and the run still goes
  // on, so a wrong message further down may merely follow from it.
  EXPECT_TRUE(readFileBytes(ZORVI_TEST_DATA "/picture.png", png));
  EXPECT_TRUE(writeFileBytes(folder + "/good.png", png));
  writeTextFile(folder, "notes.txt", "not a picture");
  Bytes adpcm;
  EXPECT_TRUE(readFileBytes(ZORVI_TEST_DATA "/la-ms-adpcm.wav", adpcm));
  EXPECT_TRUE(writeFileBytes(folder + "/la.wav", adpcm));
  std::filesystem::create_directories(folder + "/photos");
  // mkfifo fails when the path already exists, and each call asks for a folder under the same
  // name, so this holds only if makeTestFolder hands over a folder without an earlier pipe.png.
  // The pipe has no writer: a command that opened it for plain reading would block, and the test
  // would hang instead of failing.
  EXPECT_EQ(mkfifo((folder + "/pipe.png").c_str(), 0600), 0);
  writeTextFile(folder, "quiz.toml", document);
  Checked checked;
  checked.folder = folder;
  // The absolute path is kept so that the directory can be set back after the run; otherwise
  // relative paths used later in the process would be looked up in this test folder.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);  // so that messages name plain quiz.toml
  // Assigning through the base class replaces just the CommandRun part and leaves checked.folder,
  // set above, as it is.
  static_cast<CommandRun&>(checked) =
      runCommand(fixturePlayer(), [](const ToolContext& tool) { return runCheck("quiz.toml", tool); });
  std::filesystem::current_path(previous);
  return checked;
}

// Joins the copies with nothing between them, so a separator has to be part of the text: "mot " 60
// times and then "fin" makes the 60 * 4 + 3 = 243 characters that the reward row expects. A count
// of zero or less gives an empty string.
std::string repeated(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

std::string questions(int count, const std::string& keys = "") {
  std::string text;
  for (int j = 1; j <= count; ++j) text += "[[question]]\nanswer = \"R" + std::to_string(j) + "\"\n" + keys;
  return text;
}

TEST(CheckCommand, SaysSoWhenAllIsWell) {
  // Both cards get a readable picture because a card without one is worth a warning, which would
  // spoil the empty err expected below.
  const Checked checked = check("title = \"T\"\nlayout = \"pictures\"\nlink = \"mailto:a@b.fr\"\n" +
                                questions(2, "picture = \"good.png\"\n"));
  EXPECT_EQ(checked.exitCode, kExitOk);
  EXPECT_EQ(checked.err, "");
  // The verdict goes to out and the diagnostics to err, so a quiz without problems still prints
  // one line, with its question count and layout.
  EXPECT_EQ(checked.out, "quiz.toml: no problems found (2 questions, layout pictures)\n");
  EXPECT_TRUE(std::filesystem::exists(checked.folder + "/quiz.toml"));
  EXPECT_FALSE(std::filesystem::exists(checked.folder + "/quiz.exe"));
}

TEST(CheckCommand, CountsErrorsAndWarnings) {
  // The reward text alone is just a warning, as a row of the table below shows, so the error comes
  // from the layout "grid". Getting both counts shows that checking goes on after an error, and
  // the summary uses the singular for a count of one.
  const Checked checked =
      check("title = \"T\"\nlayout = \"grid\"\nlink = \"mailto:a@b.fr\"\n[[question]]\nanswer = \"R\"\nreward = \"Bravo\"\n");
  EXPECT_EQ(checked.exitCode, kExitBadInput);
  EXPECT_EQ(checked.out, "quiz.toml: 1 error, 1 warning\n");
}

// One row of the table: a document and the exact text that checking it must write to err.
struct BadQuiz {
  // Shown by SCOPED_TRACE when the row fails; it has no effect on the check itself.
  const char* name;
  std::string document;
  // Empty when the document must pass without a word. The severity written here also decides which
  // exit code the test expects.
  std::string diagnostics;
};

// These prefixes take one line (kList) or two (kPictures, kAudio), and a line added to one shifts
// the expected positions in the rows that use it. They must stay above kBadQuizzes, which joins
// them while it is being initialised: within a file, such objects are initialised in order of
// definition.
const std::string kList = "title = \"T\"\n";
const std::string kPictures = "title = \"T\"\nlayout = \"pictures\"\n";
const std::string kAudio = "title = \"T\"\nlayout = \"audio\"\n";

const BadQuiz kBadQuizzes[] = {
    // Errors: zorvi build stops at each of these.
    {"text too long", "title = \"" + std::string(260, 'x') + "\"\n" + questions(1),
     "quiz.toml:1:9: error: this text is 260 bytes long in code page 1252; the player holds at most 259\n"},
    {"link too long", kList + "link = \"https://example.org/a/b/c\"\n" + questions(1),
     "quiz.toml:2:8: error: this text is 25 bytes long in code page 1252; the player holds at most 24\n"},
    {"footer too long", kList + "footer = \"" + std::string(43, 'f') + "\"\n" + questions(1),
     "quiz.toml:2:10: error: this text is 43 bytes long in code page 1252; the player holds at most 42\n"},
    {"link that is no web or mail address", kList + "link = \"C:\\\\jeu.exe\"\n" + questions(1),
     "quiz.toml:2:8: error: the link must be a web address (http:// or https://) or an e-mail address (mailto:), "
     "such as \"https://example.org\"\n"},
    {"character outside code page 1252", kList + questions(1) + "prompt = \"Łódź\"\n",
     "quiz.toml:4:11: error: character U+0141 '\xC5\x81' is not in code page 1252, the player's character set\n"},
    {"bar in a text", kList + "author = \"Camille|Paul\"\n" + questions(1),
     "quiz.toml:2:18: error: a text cannot contain '|': the player uses it to separate texts\n"},
    {"line break in a code", kList + "codes = [\"A\\nB\"]\n" + questions(1),
     "quiz.toml:2:12: error: a code cannot contain a line break: each code is one line\n"},
    {"more than 96 questions", kList + questions(97),
     "quiz.toml:194:1: error: too many questions: 97; the player holds at most 96\n"},
    {"answers not 1 or 2", kList + "answers = 3\n" + questions(1),
     "quiz.toml:2:11: error: answers must be 1 or 2 (answer fields per question)\n"},
    {"unknown key", kList + "colour = \"#000000\"\n" + questions(1),
     "quiz.toml:2:1: error: unknown key \"colour\"; allowed keys: title, author, explanation, layout, answers, "
     "captions, reward, background, codes, link, footer, scramble, mastery, question\n"},
    {"unknown value", kList + "reward = \"bonbon\"\n" + questions(1),
     "quiz.toml:2:10: error: unknown reward \"bonbon\"; allowed values: none, picture, text, text+picture, "
     "all-solved, word-count\n"},
    {"missing file", kPictures + questions(1) + "picture = \"paris.jpg\"\n",
     "quiz.toml:5:11: error: file not found: paris.jpg\n"},
    {"picture that is a folder", kPictures + questions(1) + "picture = \"photos\"\n",
     "quiz.toml:5:11: error: photos is a folder, not a file\n"},
    {"picture that is a named pipe", kPictures + questions(1) + "picture = \"pipe.png\"\n",
     "quiz.toml:5:11: error: pipe.png is a named pipe (FIFO), not a file\n"},
    {"media that is a device", kAudio + questions(1) + "media = \"/dev/zero\"\n",
     "quiz.toml:5:9: error: /dev/zero is a device, not a file\n"},
    {"picture the player cannot read", kPictures + questions(1) + "picture = \"notes.txt\"\n",
     "quiz.toml:5:11: error: question 1: picture notes.txt is not a JPEG, BMP, GIF or PNG picture (zorvi looks at "
     "what the file holds, not at its name)\n"},
    {"more codes than questions", kList + "codes = [\"A\", \"B\"]\n" + questions(1),
     "quiz.toml:2:15: error: more codes (2) than questions (1): a code is shown after each solved question\n"},
    {"answer longer than a field", kList + "[[question]]\nanswer = \"" + std::string(56, 'a') + "\"\n",
     "quiz.toml:3:10: error: question 1: answer is 56 characters long, but an answer field takes at most 55: no "
     "player can type it\n"},
    {"answer with a leading space", kList + "[[question]]\nanswer = \" Paris\"\n",
     "quiz.toml:3:10: error: question 1: answer starts with a space, which no player can match: the spaces "
     "around a typed answer are removed\n"},
    {"second answer with a trailing space", "title = \"T\"\nlayout = \"audio\"\nanswers = 2\n"
     "[[question]]\nanswer = \"Paris\"\nanswer2 = \"France \"\nmedia = \"good.png\"\n",
     "quiz.toml:6:11: error: question 1: answer2 ends with a space, which no player can match: the spaces around a "
     "typed answer are removed\n"},
    // Warnings: the quiz builds, but does not play as its author may think.
    // The packing tests say what is told where no converter is installed.
    {"compressed WAV, which the installed ffmpeg converts", kAudio + questions(1, "media = \"la.wav\"\n"), ""},
    {"empty answer", kList + "[[question]]\nanswer = \"\"\n",
     "quiz.toml:3:10: warning: question 1: answer is empty: no typed text can ever be right\n"},
    {"two answers in the list layout", kList + "answers = 2\n" + questions(1, "answer2 = \"B\"\n"),
     "quiz.toml:2:11: warning: the list layout shows one answer field per question: the second answers are never "
     "asked\n"},
    {"rewards in the list layout", kList + "reward = \"text\"\n" + questions(1, "reward = \"Bravo\"\n"),
     "quiz.toml:2:10: warning: the list layout shows no rewards: only the score and the codes change\n"},
    {"captions with one answer", kPictures + "captions = [\"Ville\"]\n" + questions(1, "picture = \"good.png\"\n"),
     "quiz.toml:3:13: warning: captions are not used: only cards with answers = 2 show them\n"},
    {"prompt on a card", kPictures + questions(1, "picture = \"good.png\"\nprompt = \"Où ?\"\n"),
     "quiz.toml:6:10: warning: question 1: prompt is not used: only the list layout shows the question text\n"},
    {"second answer with one answer per question", kList + questions(1, "answer2 = \"B\"\n"),
     "quiz.toml:4:11: warning: question 1: answer2 is not used: only quizzes with answers = 2 ask a second answer\n"},
    {"reward text without a text reward", kList + questions(1, "reward = \"Bravo\"\n"),
     "quiz.toml:4:10: warning: question 1: reward is not used: only reward \"text\", \"text+picture\" or "
     "\"all-solved\" shows reward texts\n"},
    {"picture outside the pictures layout", kList + questions(1, "picture = \"good.png\"\n"),
     "quiz.toml:4:11: warning: question 1: picture is not used: only the pictures layout shows pictures\n"},
    {"reward picture without a picture reward", kPictures + "reward = \"text\"\n" +
     questions(1, "picture = \"good.png\"\nreward_picture = \"good.png\"\n"),
     "quiz.toml:7:18: warning: question 1: reward_picture is not used: only the pictures layout with reward "
     "\"picture\" or \"text+picture\" shows reward pictures\n"},
    {"media outside the media layouts", kPictures + questions(1, "picture = \"good.png\"\nmedia = \"good.png\"\n"),
     "quiz.toml:6:9: warning: question 1: media is not used: only the audio and video layouts play media\n"},
    {"card without its picture", kPictures + questions(1),
     "quiz.toml:3:1: warning: question 1 has no picture: its card shows an empty box\n"},
    {"solved card without its reward picture", kPictures + "reward = \"picture\"\n" +
     questions(1, "picture = \"good.png\"\n"),
     "quiz.toml:4:1: warning: question 1 has no reward_picture: with reward \"picture\" its picture stays when it "
     "is solved\n"},
    // Texts wider than their labels, measured in the player's fonts under Wine.
    {"title wider than its label",
     "title = \"Les grandes capitales du monde entier et leurs fleuves, de Paris à Pékin\"\n" + questions(1),
     "quiz.toml:1:9: warning: the title is wider than its label in the player: about 66 of its 72 characters "
     "show\n"},
    {"code wider than the code box", kList + "codes = [\"BRAVO\", \"MMMMMMMMMM\"]\n" + questions(2),
     "quiz.toml:2:19: warning: code 2 is wider than its label in the player: about 5 of its 10 characters show\n"},
    {"reward text longer than its label", kPictures + "reward = \"text\"\n" +
     questions(1, "picture = \"good.png\"\nreward = \"" + repeated("mot ", 60) + "fin\"\n"),
     "quiz.toml:7:10: warning: question 1: the reward takes more than the 5 lines of its label in the player: about "
     "219 of its 243 characters show\n"},
    {"prompt wider than its label", kList + questions(1, "prompt = \"" + repeated("Une question bien longue, ", 5) + "\"\n"),
     "quiz.toml:4:10: warning: question 1: the prompt is wider than its label in the player, which cuts it at both "
     "ends: about 81 of its 130 characters show\n"},
    // The player's own link (the build's, for a quiz that sets none) is no warning: the author cannot change it.
    {"link wider than its label", kList + "link = \"https://www.exemple.fr/a\"\n" + questions(1),
     "quiz.toml:2:8: warning: the link is wider than its label in the player: about 15 of its 24 characters show\n"},
    {"link that fits", kList + "link = \"https://ac-lyon.fr\"\n" + questions(1), ""},
    {"prompt that fits", kList + questions(1, "prompt = \"" + repeated("Une question, ", 4) + "\"\n"), ""},
    {"card without its media", kAudio + questions(1),
     "quiz.toml:3:1: warning: question 1 has no media: its play button does nothing\n"},
};

// The rows run one after the other, each in a newly prepared folder, and a failed row does not
// stop those after it because the checks are EXPECTs.
TEST(CheckCommand, ReportsEachProblemWithItsPlace) {
  for (const BadQuiz& bad : kBadQuizzes) {
    // Adds the row's name to failures reported until the end of this pass, including those raised
    // inside check().
    SCOPED_TRACE(bad.name);
    const Checked checked = check(bad.document);
    // The colons and spaces match the severity field, not the word "error" inside a message. Rows
    // with warnings alone, or with no diagnostics, therefore expect kExitOk.
    const bool hasError = bad.diagnostics.find(": error: ") != std::string::npos;
    // The whole of err is compared, so a second, unplanned diagnostic fails the row too. That is
    // why rows about other keys in the pictures layout still name good.png.
    EXPECT_EQ(checked.err, bad.diagnostics);
    EXPECT_EQ(checked.exitCode, hasError ? kExitBadInput : kExitOk);
  }
}

}  // namespace
}  // namespace zorvi
