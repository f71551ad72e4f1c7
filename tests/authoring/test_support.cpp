#include "test_support.h"

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "authoring/files/file_bytes.h"

namespace zorvi {

namespace {

std::string nameText(const ResourceName& name) {
  return name.text.empty() ? std::to_string(name.id) : std::string(name.text.begin(), name.text.end());
}

}  // namespace

std::string hexOf(const Bytes& data) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : data) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

std::string makeTestFolder(const std::string& name) {
  // ctest runs each test in a process of its own, side by side: the folder is the process's own.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("zorvi-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::string writeTextFile(const std::string& folder, const std::string& name, const std::string& text) {
  const std::string path = folder + "/" + name;
  EXPECT_TRUE(writeFileBytes(path, Bytes(text.begin(), text.end()))) << path;
  return path;
}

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
