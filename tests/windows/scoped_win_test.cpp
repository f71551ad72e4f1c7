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

}  // namespace
}  // namespace zorvi::testing
