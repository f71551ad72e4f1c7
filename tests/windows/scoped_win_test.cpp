// The owners of Windows objects: an object is closed exactly once, by whichever owner holds it
// last, and a move leaves the old owner empty.
#include <utility>

#include <gtest/gtest.h>

#include "player/scoped_win.h"

namespace zorvi::testing {
namespace {

bool exists(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(ScopedWin, AnObjectGoesWithItsLastOwnerAndOnlyThen) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  {
    ScopedBrush first(brush);
    ScopedBrush second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), brush);
    ScopedBrush third;
    third = std::move(second);
    EXPECT_FALSE(second);
    EXPECT_TRUE(exists(brush));
  }
  EXPECT_FALSE(exists(brush));
}

TEST(ScopedWin, ResetClosesTheOldObjectAndReleaseGivesItUp) {
  HBRUSH old = CreateSolidBrush(RGB(1, 2, 3));
  HBRUSH next = CreateSolidBrush(RGB(4, 5, 6));
  ScopedBrush owner(old);
  owner.reset(next);
  EXPECT_FALSE(exists(old));
  EXPECT_TRUE(exists(next));
  owner.reset(next);  // the same object again stays
  EXPECT_TRUE(exists(next));
  HBRUSH kept = owner.release();
  owner.reset();
  EXPECT_TRUE(exists(kept));
  ScopedBrush(kept).reset();
  EXPECT_FALSE(exists(kept));
}

TEST(ScopedWin, AFileHandleClosesOnceAndSaysWhetherItDid) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  char path[MAX_PATH];
  GetTempFileNameA(folder, "zvs", 0, path);
  ScopedHandle file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file);
  const HANDLE raw = file.get();
  EXPECT_TRUE(file.close());
  EXPECT_FALSE(file);
  EXPECT_TRUE(file.close());  // nothing left to close
  DWORD flags = 0;
  EXPECT_EQ(GetHandleInformation(raw, &flags), 0);
  EXPECT_FALSE(ScopedHandle(INVALID_HANDLE_VALUE));
  DeleteFileA(path);
}

TEST(ScopedWin, AWindowGoesWithItsOwner) {
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    ScopedWindow owner(window);
    EXPECT_TRUE(IsWindow(window));
  }
  EXPECT_FALSE(IsWindow(window));
}

// CoInitialize says S_FALSE where this thread's COM is up already, S_OK where it was not.
TEST(ScopedWin, ComIsUninitialisedOnceForEachInitialisationThatSucceeded) {
  {
    const ComInitialisation com = initialiseCom();
    ASSERT_TRUE(com);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
  }
  EXPECT_EQ(CoInitialize(nullptr), S_OK) << "the owner balanced its initialisation";
  CoUninitialize();
}

TEST(ScopedWin, AFailedComInitialisationIsNotBalanced) {
  const DWORD thread = 0;
  HANDLE worker = CreateThread(
      nullptr, 0,
      [](void*) -> DWORD {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        bool held = true;
        {
          const ComInitialisation com = initialiseCom();  // the apartment's kind cannot change
          held = static_cast<bool>(com);
        }
        // Still up: the failed attempt took nothing away.
        const HRESULT again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CoUninitialize();
        CoUninitialize();
        return !held && again == S_FALSE ? 0 : 1;
      },
      nullptr, 0, nullptr);
  ASSERT_NE(worker, nullptr);
  WaitForSingleObject(worker, INFINITE);
  DWORD result = 2;
  GetExitCodeThread(worker, &result);
  CloseHandle(worker);
  EXPECT_EQ(result, thread);
}

}  // namespace
}  // namespace zorvi::testing
