#include "authoring/files/file_bytes.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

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

// A name swapped between a file and a FIFO while it is read: what is read is what was opened,
// and no read waits for a writer that never comes.
TEST(FileBytes, ReadsWhatItOpenedWhileTheNameBecomesAFifo) {
  const std::string folder = makeTestFolder("file-bytes-swapped");
  const std::string source = writeTextFile(folder, "source.png", "abc");
  const std::string path = folder + "/picture.png";
  std::filesystem::copy_file(source, path);
  std::atomic<bool> done{false};
  std::thread swapper([&] {
    for (int round = 0; !done; ++round) {
      const std::string next = folder + "/next" + std::to_string(round % 2);
      const bool made = round % 2 == 0 ? mkfifo(next.c_str(), 0600) == 0 : link(source.c_str(), next.c_str()) == 0;
      if (made) std::rename(next.c_str(), path.c_str());
    }
  });
  auto results = std::make_shared<std::promise<std::string>>();
  std::future<std::string> finished = results->get_future();
  std::thread([path, results] {
    std::string wrong;
    for (int i = 0; i < 3000; ++i) {
      std::vector<uint8_t> bytes;
      const ReadResult result = readFileUpTo(path, 1000, bytes);
      if (!(result == ReadResult::kNotAFile || (result == ReadResult::kOk && bytes == std::vector<uint8_t>{'a', 'b', 'c'}))) {
        wrong = "read " + std::to_string(static_cast<int>(result)) + " with " + std::to_string(bytes.size()) + " bytes";
      }
    }
    results->set_value(wrong);
  }).detach();  // were it to hang in an open, the test fails and the process ends it
  const bool ended = finished.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  done = true;
  swapper.join();
  ASSERT_TRUE(ended) << "a read waited for the FIFO";
  EXPECT_EQ(finished.get(), "");
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The output replaces the old file only once whole; a link standing there is replaced, never
// written through, and a dangling one is not followed.
TEST(FileBytes, ReplacesAFileOnlyOnceTheNewOneIsWhole) {
  const std::string folder = makeTestFolder("file-bytes-replace");
  const std::string old = writeTextFile(folder, "quiz.exe", "old");
  const std::string victim = writeTextFile(folder, "victim.txt", "victim");
  std::filesystem::create_symlink("victim.txt", folder + "/link.exe");
  std::filesystem::create_symlink("created.txt", folder + "/dangling.exe");
  std::filesystem::create_directories(folder + "/folder.exe");
  const std::vector<uint8_t> program = {'n', 'e', 'w'};
  for (const char* name : {"quiz.exe", "link.exe", "dangling.exe", "fresh.exe"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(replaceFile(folder + "/" + name, {"ne", "w"}));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(readFileUpTo(folder + "/" + name, 100, bytes), ReadResult::kOk);
    EXPECT_EQ(bytes, program);
    EXPECT_FALSE(std::filesystem::is_symlink(folder + "/" + name));
  }
  EXPECT_EQ(replaceFile(folder + "/folder.exe", {"new"}), std::errc::is_a_directory);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(readFileUpTo(victim, 100, bytes), ReadResult::kOk);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "victim");
  EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"dangling.exe", "folder.exe", "fresh.exe", "link.exe",
                                                       "quiz.exe", "victim.txt"}));

  // A disk that fills up: files may grow to 4 KB only, and the write of 64 KB stops there.
  const std::string large(65536, 'x');
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto savedSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::error_code failure = replaceFile(old, {large});
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedSignal);
  EXPECT_TRUE(failure);
  ASSERT_EQ(readFileUpTo(old, 100, bytes), ReadResult::kOk);
  EXPECT_EQ(bytes, program);
  EXPECT_EQ(namesIn(folder).size(), 6u) << "a temporary file was left";
}

TEST(FileBytes, StatesSizesInMegabytes) {
  EXPECT_EQ(megabytes(100'000'000), "100.0 MB");
  EXPECT_EQ(megabytes(1'153'433'600), "1153.4 MB");
  EXPECT_EQ(megabytes(0), "0.0 MB");
}

}  // namespace
}  // namespace zorvi
