/*
 * Runs tool commands in-process with their output captured, and builds PE images in memory from
 * resource trees laid out byte by byte. A crafted tree starts as a flat section buffer:
 * putDirectory and putDataEntry write at offsets the caller has worked out, then
 * imageWithResourceSection wraps the finished section in headers. checkWithPefile writes two
 * images to a folder from makeTestFolder and hands them to a Python script, whose output
 * listResources can be compared with.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "authoring/files/file_bytes.h"

namespace zorvi {

namespace {

// An empty text marks a numbered name, which is printed as its decimal id.
std::string nameText(const ResourceName& name) {
  return name.text.empty() ? std::to_string(name.id) : std::string(name.text.begin(), name.text.end());
}

}  // namespace

Bytes fixturePlayer() {
  Bytes player;
  // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void; a
  // failed read is recorded and the test goes on.
  EXPECT_TRUE(readFileBytes(ZORVI_FIXTURE_PLAYER, player));
  return player;
}

CommandRun runCommand(const Bytes& player, const std::function<int(const ToolContext&)>& command) {
  std::ostringstream out;
  std::ostringstream err;
  CommandRun run;
  run.exitCode = command(ToolContext{player, out, err});
  run.out = out.str();
  run.err = err.str();
  return run;
}

std::string hexOf(const Bytes& data) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : data) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

Bytes imageWithResourceSection(const Bytes& section) {
  constexpr size_t kPeHeader = 0x40;
  constexpr size_t kOptionalHeader = kPeHeader + 24;
  constexpr uint16_t kOptionalHeaderSize = 240;
  constexpr size_t kSectionTable = kOptionalHeader + kOptionalHeaderSize;
  constexpr uint32_t kFileAlignment = 0x200;
  // The file holds the section padded to the alignment: 0x210 bytes take 0x400, and with 0x200 of
  // headers the image has 0x600. The section table starts at 0x148 and its one 40-byte entry ends
  // at 0x170, so the headers fit.
  const uint32_t rawSize = alignUp(static_cast<uint32_t>(section.size()), kFileAlignment);
  Bytes image(kFileAlignment + rawSize, 0);
  image[0] = 'M';
  image[1] = 'Z';
  writeLe32(image, 0x3C, kPeHeader);
  writeLe32(image, kPeHeader, 0x00004550);  // "PE\0\0"
  writeLe16(image, kPeHeader + 4, 0x8664);
  writeLe16(image, kPeHeader + 6, 1);  // sections
  writeLe16(image, kPeHeader + 20, kOptionalHeaderSize);
  writeLe16(image, kOptionalHeader, 0x20B);
  writeLe32(image, kOptionalHeader + 32, 0x1000);  // section alignment
  writeLe32(image, kOptionalHeader + 36, kFileAlignment);
  writeLe32(image, kOptionalHeader + 60, kFileAlignment);  // size of headers
  writeLe32(image, kOptionalHeader + 108, 16);             // data directories
  // Each data directory slot is 8 bytes, the RVA and then the size, hence the bases 112 and 116.
  writeLe32(image, kOptionalHeader + 112 + 8 * kResourceDirectory, kCraftedSectionRva);
  writeLe32(image, kOptionalHeader + 116 + 8 * kResourceDirectory, static_cast<uint32_t>(section.size()));
  // The - 1 drops the literal's terminating zero; the rest of the 8-byte name field is already
  // zero.
  std::copy(std::begin(".rsrc"), std::end(".rsrc") - 1, image.begin() + kSectionTable);
  writeLe32(image, kSectionTable + 8, static_cast<uint32_t>(section.size()));
  writeLe32(image, kSectionTable + 12, kCraftedSectionRva);
  writeLe32(image, kSectionTable + 16, rawSize);
  writeLe32(image, kSectionTable + 20, kFileAlignment);
  std::copy(section.begin(), section.end(), image.begin() + kFileAlignment);
  return image;
}

void putDirectory(Bytes& section, size_t offset, uint32_t count, uint32_t target) {
  // Past 65535, the rest count as named entries: the reader adds both counts.
  writeLe16(section, offset + 12, static_cast<uint16_t>(count > 0xFFFF ? count - 0xFFFF : 0));
  // The two counts must add up to `count`: 70000 gives 65535 numbered and 4465 named entries.
  // Above 131070 the named count no longer fits its 16 bits.
  writeLe16(section, offset + 14, static_cast<uint16_t>(std::min<uint32_t>(count, 0xFFFF)));
  for (uint32_t i = 0; i < count; ++i) {
    writeLe32(section, offset + 16 + 8 * size_t{i}, i + 1);
    writeLe32(section, offset + 20 + 8 * size_t{i}, target);
  }
}

void putDataEntry(Bytes& section, size_t offset, size_t dataOffset, uint32_t size) {
  // Data entries hold an RVA, unlike directory targets, which are relative to the section:
  // dataOffset 0x40 is stored as 0x1040.
  writeLe32(section, offset, kCraftedSectionRva + static_cast<uint32_t>(dataOffset));
  writeLe32(section, offset + 4, size);
}

// The parts lie back to back, each offset derived from the one before. With `types` 2, names is
// 32, languages 2096, entry 4160 and data 4176, yet the tree has 2 * 256 * 256 = 131072 paths to
// the same bytes.
Bytes amplifyingImage(uint32_t types, uint32_t size) {
  const size_t names = 16 + 8 * size_t{types};
  const size_t languages = names + 16 + 8 * 256;
  const size_t entry = languages + 16 + 8 * 256;
  const size_t data = entry + 16;
  Bytes section(data + size, 0);
  putDirectory(section, 0, types, 0x80000000 | static_cast<uint32_t>(names));
  putDirectory(section, names, 256, 0x80000000 | static_cast<uint32_t>(languages));
  putDirectory(section, languages, 256, static_cast<uint32_t>(entry));
  putDataEntry(section, entry, data, size);
  return imageWithResourceSection(section);
}

std::string makeTestFolder(const std::string& name) {
  // ctest runs each test in a process of its own, side by side: the folder is the process's own.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("zorvi-" + name + "-" + std::to_string(getpid()));
  // A second call with the same name in one process deletes what the first one left, so finish
  // with those files before asking again.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::string writeTextFile(const std::string& folder, const std::string& name, const std::string& text) {
  const std::string path = folder + "/" + name;
  EXPECT_TRUE(writeFileBytes(path, Bytes(text.begin(), text.end()))) << path;
  return path;
}

// An exitCode of -1 means that the files could not be written, the pipe could not be opened or the
// checker did not exit normally.
CheckerResult checkWithPefile(const Bytes& image, const Bytes& original) {
  const std::string folder = makeTestFolder("pefile");
  const std::string imagePath = folder + "/image.exe";
  const std::string originalPath = folder + "/original.exe";
  CheckerResult result;
  if (!writeFileBytes(imagePath, image) || !writeFileBytes(originalPath, original)) return result;
  const std::string command =
      "/usr/bin/python3 " ZORVI_PE_CHECK_SCRIPT " " + imagePath + " " + originalPath + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t count = 0;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, count);
  // Reading to the end of the pipe comes first, so the output is complete before pclose waits for
  // the exit status.
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string listResources(const std::vector<Resource>& resources) {
  std::string listing;
  for (const Resource& resource : resources) {
    listing += nameText(resource.type) + " " + nameText(resource.name) + " " + std::to_string(resource.language) +
               " " + std::to_string(resource.codePage) + " " + hexOf(resource.data) + "\n";
  }
  return listing;
}

}  // namespace zorvi
