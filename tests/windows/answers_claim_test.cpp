// One player per answers file: a second claim of the same file, by the same program in the same
// folder, fails; it brings the first player's window forward, or says in French that the quiz is
// open already while that player has no window yet. The claim ends with its holder.
#include <gtest/gtest.h>

#include "message_box_answerer.h"
#include "player/shell/answers_claim.h"

namespace zorvi::testing {
namespace {

constexpr char kAlreadyOpen[] =
    "Ce quiz est déjà ouvert dans une autre fenêtre : ses réponses y sont enregistrées.";

TEST(AnswersClaim, ASecondPlayerOfTheSameFileFindsTheFirst) {
  MessageBoxAnswerer boxes;
  {
    AnswersClaim first;
    ASSERT_TRUE(claimAnswersFile(first));
    AnswersClaim early;
    EXPECT_FALSE(claimAnswersFile(early)) << "the first has no window yet";
    const std::vector<ShownMessage> told = boxes.take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].caption, "Zorvi");
    EXPECT_EQ(told[0].text, kAlreadyOpen);

    HWND window = CreateWindowExA(0, "Static", "premier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_MINIMIZE);
    publishMainWindow(first, window);
    AnswersClaim late;
    EXPECT_FALSE(claimAnswersFile(late));
    EXPECT_FALSE(IsIconic(window)) << "brought back";
    EXPECT_TRUE(boxes.take().empty());
    DestroyWindow(window);
  }
  // The first claim has ended with its holder: the file is free again.
  AnswersClaim again;
  EXPECT_TRUE(claimAnswersFile(again));
}

// Another folder has another answers file.
TEST(AnswersClaim, AnotherFolderIsAnotherClaim) {
  AnswersClaim here;
  ASSERT_TRUE(claimAnswersFile(here));
  char folder[MAX_PATH];
  GetCurrentDirectoryA(sizeof folder, folder);
  char other[MAX_PATH];
  GetTempPathA(sizeof other, other);
  GetTempFileNameA(other, "zvc", 0, other);  // a name of its own, made a folder
  DeleteFileA(other);
  ASSERT_TRUE(CreateDirectoryA(other, nullptr));
  SetCurrentDirectoryA(other);
  AnswersClaim there;
  EXPECT_TRUE(claimAnswersFile(there));
  SetCurrentDirectoryA(folder);
  RemoveDirectoryA(other);
}

}  // namespace
}  // namespace zorvi::testing
