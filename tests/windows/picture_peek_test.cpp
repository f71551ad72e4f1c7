// What peekPicture tells of the test program's own pictures without decoding them: the very
// size of the bitmap loadPicture makes, nothing where loadPicture gives nothing, and "unknown"
// where only decoding could tell.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include "player/pictures/picture_loader.h"

namespace zorvi::testing {
namespace {

constexpr int kBox = 260;

HMODULE ownModule() { return GetModuleHandleA(nullptr); }

TEST(PeekPicture, GivesTheSizeOfTheBitmapLoadPictureMakes) {
  // BMP pictures that are enlarged, shrunk or kept, and a raw-data PNG.
  for (int id : {401, 402, 404, 405, 480}) {
    SIZE peeked{};
    ASSERT_EQ(peekPicture(ownModule(), id, "IMG", kBox, kBox, peeked), PeekedPicture::kSized) << id;
    const ScopedBitmap bitmap = loadPicture(nullptr, ownModule(), id, "IMG", kBox, kBox);
    ASSERT_TRUE(bitmap) << id;
    BITMAP loaded{};
    GetObjectA(bitmap.get(), sizeof loaded, &loaded);
    EXPECT_EQ(peeked.cx, loaded.bmWidth) << id;
    EXPECT_EQ(peeked.cy, loaded.bmHeight) << id;
  }
}

TEST(PeekPicture, TellsWhatItCannotKnow) {
  SIZE untouched{-1, -1};
  EXPECT_EQ(peekPicture(ownModule(), 403, "IMG", kBox, kBox, untouched), PeekedPicture::kNone) << "no resource";
  EXPECT_FALSE(loadPicture(nullptr, ownModule(), 403, "IMG", kBox, kBox));
  EXPECT_EQ(peekPicture(ownModule(), 481, "IMG", kBox, kBox, untouched), PeekedPicture::kUnknown) << "a GIF";
  EXPECT_EQ(peekPicture(ownModule(), 10401, "IMG", kBox, kBox, untouched), PeekedPicture::kUnknown)
      << "a scrambled picture";
  EXPECT_EQ(untouched.cx, -1);
  EXPECT_EQ(untouched.cy, -1);
}

// The memory the process has had at its peak; Wine reads it from the system's own count.
SIZE_T peakMemory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

TEST(PeekPicture, APictureLargerThanACardCanNeedIsRefusedBeforeItIsDecoded) {
  const SIZE_T before = peakMemory();
  for (int id : {482, 483}) {
    SIZE untouched{-1, -1};
    EXPECT_EQ(peekPicture(ownModule(), id, "IMG", kBox, kBox, untouched), PeekedPicture::kNone) << id;
    EXPECT_FALSE(loadPicture(nullptr, ownModule(), id, "IMG", kBox, kBox)) << id;
    EXPECT_EQ(untouched.cx, -1);
  }
  EXPECT_LT(peakMemory() - before, SIZE_T{50} << 20) << "5000 x 5000 pixels take some 100 MB";
}

}  // namespace
}  // namespace zorvi::testing
