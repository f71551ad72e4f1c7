// The answers file: its bytes after saving, restoring it while the panel is built, and saving
// where the old file cannot be replaced.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "player/answers/answers_io.h"
#include "player/control_ids.h"
#include "message_box_answerer.h"
#include "panel_test_support.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

// Three questions in the list layout, one field each. A test that restores hands its file to
// openCapitals, because the fields are filled while the panel is being built.
class AnswersFileTest : public PlayerTest {
 protected:
  void openCapitals(const char* answersFile = nullptr) {
    open([answersFile](QuizState& quiz) {
      quiz.questionCount = 3;
      addQuestion(quiz, "Paris", "France");
      addQuestion(quiz, "Rome", "Italie");
      addQuestion(quiz, "Berlin", "Allemagne");
      // Written during the setup, so it is there when the panel reads it. A null pointer writes
      // nothing, which is not the same as an empty file.
      if (answersFile != nullptr) writeAnswersFile(answersFile);
    });
  }
  HWND panel() const { return questionPanel(); }
  // The same command a click on the button sends to its parent, without moving the focus.
  void pressSave() const { SendMessageA(headerPanel(), WM_COMMAND, kSaveButton, 0); }
};

TEST_F(AnswersFileTest, SauverWritesEveryFieldAsTyped) {
  openCapitals();
  answer(panel(), 1, "Paris");
  answer(panel(), 3, "  berlin ");
  pressSave();
  EXPECT_EQ(readAnswersFile(), "Paris\r\n\r\n  berlin \r\n");
}

TEST_F(AnswersFileTest, ListWithTwoAnswersKeepsALineForEverySlot) {
  open([](QuizState& quiz) {
    quiz.questionCount = 2;
    quiz.answersPerQuestion = 2;
    addQuestion(quiz, "Paris", "France", "Seine");
    addQuestion(quiz, "Rome", "Italie", "Tibre");
  });
  answer(panel(), 1, "Paris");
  answer(panel(), 2, "Rome");
  saveAnswers(quiz());
  EXPECT_EQ(readAnswersFile(), "Paris\r\nRome\r\n\r\n\r\n");
}

TEST_F(AnswersFileTest, AHiddenSecondAnswerIsWrittenAsADash) {
  open([](QuizState& quiz) {
    quiz.layout = QuizLayout::pictures;
    quiz.questionCount = 2;
    quiz.answersPerQuestion = 2;
    addQuestion(quiz, "Paris", "", "Seine");
    addQuestion(quiz, "Rome", "", "-");
    writeAnswersFile("Paris\r\nLoire\r\nRome\r\nTibre\r\n");
  });
  EXPECT_EQ(windowText(answerField(panel(), 4)), "-");
  EXPECT_EQ(windowText(GetDlgItem(headerPanel(), kScoreLabel)), " 1 / 2");
  saveAnswers(quiz());
  EXPECT_EQ(readAnswersFile(), "Paris\r\nLoire\r\nRome\r\n-\r\n");
}

TEST_F(AnswersFileTest, ClosingSavesAndTheNextStartRestores) {
  openCapitals();
  answer(panel(), 2, "rome");
  SendMessageA(mainWindow(), WM_CLOSE, 0, 0);
  // The empty first line matters: without it "rome" would come back in field 1.
  EXPECT_EQ(readAnswersFile(), "\r\nrome\r\n\r\n");
}

// The game still holds the texts, but the fields are gone: nothing is there to save.
TEST_F(AnswersFileTest, ASaveAfterThePanelHasClosedKeepsTheFile) {
  openCapitals();
  answer(panel(), 2, "rome");
  SendMessageA(mainWindow(), WM_CLOSE, 0, 0);
  saveAnswers(quiz());
  EXPECT_EQ(readAnswersFile(), "\r\nrome\r\n\r\n");
}

// One answers file as raw bytes, with the field texts and the score expected after a start with
// it.
struct RestoreCase {
  const char* name;
  std::string file;  // "<missing>" for no file at all
  std::vector<std::string> fields;
  const char* score;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

class AnswersRestoreTest : public AnswersFileTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(AnswersRestoreTest, FieldsStartWithTheirLinesAndAreJudged) {
  const RestoreCase& c = GetParam();
  openCapitals(c.file == "<missing>" ? nullptr : c.file.c_str());
  // Fields count from 1 and the vector from 0.
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(windowText(answerField(panel(), f)), c.fields[f - 1]) << "field " << f;
  EXPECT_EQ(windowText(GetDlgItem(headerPanel(), kScoreLabel)), c.score);
}

// Five characters more than a field takes back: the first 55 are kept, the other 5 are dropped,
// and the next line still goes to field 2.
const std::string kLongLine(60, 'a');

// Only a line feed ends a line. In "cr_only" the whole file is therefore one line, cut at its
// first carriage return: field 1 gets "Paris", the others stay empty, and the score is 1 of 3. In
// "longer_file" the fourth line has no field and is ignored, though "Paris" would be right in
// field 1. Spaces are restored as saved, and "  berlin" still counts as right.
INSTANTIATE_TEST_SUITE_P(
    Files, AnswersRestoreTest,
    ::testing::Values(RestoreCase{"crlf", "Paris\r\n\r\n  berlin\r\n", {"Paris", "", "  berlin"}, " 2 / 3"},
                      RestoreCase{"no_last_line_end", "Paris\r\nRome", {"Paris", "Rome", ""}, " 2 / 3"},
                      RestoreCase{"cr_only", "Paris\rRome\rBerlin\r", {"Paris", "", ""}, " 1 / 3"},
                      RestoreCase{"lf_only", "Paris\nRome\nBerlin\n", {"Paris", "Rome", "Berlin"}, " 3 / 3"},
                      RestoreCase{"long_line", kLongLine + "\r\nRome\r\n", {kLongLine.substr(0, 55), "Rome", ""},
                                  " 1 / 3"},
                      RestoreCase{"longer_file", "a\r\nb\r\nc\r\nParis\r\n", {"a", "b", "c"}, " 0 / 3"},
                      RestoreCase{"empty", "", {"", "", ""}, " 0 / 3"},
                      RestoreCase{"missing", "<missing>", {"", "", ""}, " 0 / 3"}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// Restored texts are judged without any field gaining or losing the focus, so the first verdicts,
// rewards and score are already there when the panel opens.
TEST_F(AnswersFileTest, RestoredRightAnswersShowTheirRewardsAtOnce) {
  open([](QuizState& quiz) {
    quiz.layout = QuizLayout::pictures;
    quiz.rewardMode = QuizReward::textAndPicture;
    quiz.questionCount = 2;
    addQuestion(quiz, "Paris", "");
    addQuestion(quiz, "Rome", "");
    writeAnswersFile("paris\r\nLyon\r\n");
  });
  EXPECT_EQ(verdictOf(panel(), 1), "BRAVO");
  EXPECT_EQ(verdictOf(panel(), 2), "FAUX");
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(panel(), kRewardLabelBase + 1)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(panel(), kRewardLabelBase + 2)));
  // The reward picture (260 x 260) took the place of the card picture (260 x 130).
  BITMAP shown{};
  // The handle still belongs to the picture box, so the test reads its size and does not delete
  // it.
  GetObjectA(reinterpret_cast<HBITMAP>(SendMessageA(GetDlgItem(panel(), kPictureBoxBase + 1), STM_GETIMAGE,
                                                    IMAGE_BITMAP, 0)),
             sizeof shown, &shown);
  EXPECT_EQ(shown.bmHeight, 260);
  EXPECT_EQ(windowText(GetDlgItem(headerPanel(), kScoreLabel)), " 1 / 2");
}

// Each case blocks the replacement of the answers file in its own way, saves, and unblocks.
struct Obstacle {
  // Both functions get the same handle variable: what block opens there, unblock must close. An
  // obstacle that needs no handle leaves it alone.
  const char* name;
  void (*block)(HANDLE& held);
  void (*unblock)(HANDLE& held);
};

// Each unblock must undo its block completely, because the next round begins by writing the same
// file again.
const Obstacle kObstacles[] = {
    {"read-only answers file",
     [](HANDLE&) { SetFileAttributesA(answersFilePath().c_str(), FILE_ATTRIBUTE_READONLY); },
     [](HANDLE&) { SetFileAttributesA(answersFilePath().c_str(), FILE_ATTRIBUTE_NORMAL); }},
    {"answers file open elsewhere without sharing",
     [](HANDLE& held) {
       // A share mode of 0 makes other attempts to open, delete or rename the file fail until this
       // handle is closed.
       held = CreateFileA(answersFilePath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
     },
     [](HANDLE& held) { CloseHandle(held); }},
};

// Resolves the name against the current directory, since the message to the player shows the whole
// path.
std::string fullPath(const std::string& name) {
  char path[MAX_PATH];
  GetFullPathNameA(name.c_str(), sizeof path, path, nullptr);
  return path;
}

// True for a folder as well as for a file.
bool exists(const std::string& name) { return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST_F(AnswersFileTest, SavingThatCannotReplaceTheFileKeepsTheOldOneAndSaysSo) {
  const char* old = "Lyon\r\nMilan\r\nMunich\r\n";
  openCapitals(old);
  // Makes the panel differ from the file, so a save that went through by mistake would show in the
  // comparison with the old text.
  answer(panel(), 1, "Paris");
  const std::string told = "Les réponses n'ont pas pu être enregistrées dans " + fullPath(answersFilePath()) +
                           ".\n\nLe fichier est peut-être en lecture seule, ou son dossier protégé en écriture. "
                           "Vos réponses restent affichées.";
  MessageBoxAnswerer boxes;
  for (const Obstacle& obstacle : kObstacles) {
    writeAnswersFile(old);
    HANDLE held = INVALID_HANDLE_VALUE;
    obstacle.block(held);
    saveAnswers(quiz());
    // Must come before the file is read: the second obstacle would shut out the test's own reading
    // too.
    obstacle.unblock(held);
    EXPECT_EQ(readAnswersFile(), old) << obstacle.name;
    // A failed save removes the temporary file it wrote.
    EXPECT_FALSE(exists(answersFilePath() + ".tmp")) << obstacle.name;
    const std::vector<ShownMessage> shown = boxes.take();
    ASSERT_EQ(shown.size(), 1u) << obstacle.name;
    EXPECT_EQ(shown[0].caption, "Zorvi");
    EXPECT_EQ(shown[0].text, told);
    EXPECT_EQ(shown[0].owner, mainWindow()) << "the window waits for the answer";
  }
  // With the obstacles gone the same answers save without a message, so a failed save leaves
  // nothing behind that hinders the next one.
  saveAnswers(quiz());
  EXPECT_EQ(readAnswersFile(), "Paris\r\nMilan\r\nMunich\r\n");
  EXPECT_FALSE(exists(answersFilePath() + ".tmp"));
  EXPECT_TRUE(boxes.take().empty());
}

// A folder holds the first temporary name and a file the second, so the save has to pass over both
// kinds and may neither write into them nor remove them.
TEST_F(AnswersFileTest, TakenTemporaryNamesAreLeftAsTheyWere) {
  openCapitals();
  answer(panel(), 2, "Rome");
  const std::string taken = answersFilePath() + ".tmp";
  const std::string alsoTaken = answersFilePath() + "-2.tmp";
  CreateDirectoryA(taken.c_str(), nullptr);
  HANDLE file = CreateFileA(alsoTaken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, "brouillon", 9, &written, nullptr);
  CloseHandle(file);

  saveAnswers(quiz());
  EXPECT_EQ(readAnswersFile(), "\r\nRome\r\n\r\n");
  EXPECT_EQ(GetFileAttributesA(taken.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  std::ifstream draft(alsoTaken, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(draft), {}), "brouillon");
  // Windows would refuse to delete the file while this stream has it open.
  draft.close();
  // The next name in the row: if the save used it, the file has been renamed or removed since.
  EXPECT_FALSE(exists(answersFilePath() + "-3.tmp"));
  RemoveDirectoryA(taken.c_str());
  DeleteFileA(alsoTaken.c_str());
}

// A save killed before its rename leaves its temporary file; nine of them hold every name tried
// first, and the next save takes a name no run repeats.
TEST_F(AnswersFileTest, NineTemporaryFilesLeftByKilledSavesNeverStopASave) {
  openCapitals();
  answer(panel(), 1, "Paris");
  std::vector<std::string> left{answersFilePath() + ".tmp"};
  // The first name has no number, so 2 to 9 bring the list to nine.
  for (int n = 2; n <= 9; ++n) left.push_back(answersFilePath() + "-" + std::to_string(n) + ".tmp");
  for (const std::string& name : left) {
    std::ofstream(name, std::ios::binary) << "Lyon\r\n";
  }
  MessageBoxAnswerer boxes;
  saveAnswers(quiz());
  EXPECT_EQ(readAnswersFile(), "Paris\r\n\r\n\r\n");
  EXPECT_TRUE(boxes.take().empty());
  for (const std::string& name : left) {
    std::ifstream kept(name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "Lyon\r\n") << name;
    kept.close();
    DeleteFileA(name.c_str());
  }
  WIN32_FIND_DATAA found;
  // The pattern covers any name the save may have chosen. The search has to follow the deletions
  // above, or it would find those nine files.
  HANDLE search = FindFirstFileA((answersFilePath() + "*.tmp").c_str(), &found);
  // The message is built only if the check fails, that is when a file was found and its name
  // filled in.
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "nothing else is left: " << found.cFileName;
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

TEST_F(AnswersFileTest, APanelThatStoppedEarlyDoesNotBlankTheFile) {
  // No player can be created without initMedia, so construction stops before the first field.
  open([](QuizState& quiz) {
    quiz.layout = QuizLayout::audio;
    quiz.questionCount = 2;
    addQuestion(quiz, "chat", "");
    addQuestion(quiz, "chien", "");
    writeAnswersFile("chat\r\nloup\r\n");
  });
  // Makes sure the panel really has no fields; otherwise the check of the file would prove
  // nothing.
  ASSERT_EQ(answerField(panel(), 1), nullptr);
  SendMessageA(mainWindow(), WM_CLOSE, 0, 0);
  // Closing normally saves, and a save from missing fields would have replaced both lines with
  // empty ones.
  EXPECT_EQ(readAnswersFile(), "chat\r\nloup\r\n");
}

}  // namespace
}  // namespace zorvi::testing
