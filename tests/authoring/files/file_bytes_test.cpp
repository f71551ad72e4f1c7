#include "authoring/files/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "test_support.h"

namespace zorvi {
namespace {

// Only a regular file within the limit is read: a folder, a pipe or a device would fail, block
// or never end, and a huge file would take all the memory.
TEST(FileBytes, ReadsOnlyRegularFilesWithinTheLimit) {
  const std::string folder = makeTestFolder("file-bytes");
  writeTextFile(folder, "small.txt", "hello");
  std::filesystem::resize_file(writeTextFile(folder, "huge.wav", "RIFF"), 3'000'000'000);  // sparse
  std::filesystem::create_directories(folder + "/photos");
  ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("small.txt", folder + "/link");
  std::filesystem::create_symlink("gone.txt", folder + "/dangling");
  struct Case {
    std::string path;
    ReadResult result;
    FileKind kind;
    size_t size;
  };
  const Case cases[] = {
      {folder + "/small.txt", ReadResult::kOk, FileKind::kRegular, 5},
      {folder + "/link", ReadResult::kOk, FileKind::kRegular, 5},
      {folder + "/huge.wav", ReadResult::kTooLarge, FileKind::kRegular, 0},
      {folder + "/photos", ReadResult::kNotAFile, FileKind::kDirectory, 0},
      {folder + "/pipe", ReadResult::kNotAFile, FileKind::kFifo, 0},
      {"/dev/zero", ReadResult::kNotAFile, FileKind::kDevice, 0},
      {folder + "/missing.txt", ReadResult::kNotAFile, FileKind::kMissing, 0},
      {folder + "/dangling", ReadResult::kNotAFile, FileKind::kMissing, 0},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.path);
    std::vector<uint8_t> bytes = {1, 2, 3};
    EXPECT_EQ(readFileUpTo(entry.path, 1'000'000, bytes), entry.result);
    EXPECT_EQ(bytes.size(), entry.size);
    EXPECT_EQ(fileKindOf(entry.path), entry.kind);
  }
  EXPECT_EQ(describeFileKind(FileKind::kFifo), "is a named pipe (FIFO), not a file");
}

TEST(FileBytes, StatesSizesInMegabytes) {
  EXPECT_EQ(megabytes(100'000'000), "100.0 MB");
  EXPECT_EQ(megabytes(1'153'433'600), "1153.4 MB");
  EXPECT_EQ(megabytes(0), "0.0 MB");
}

}  // namespace
}  // namespace zorvi
