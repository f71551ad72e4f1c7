#include "authoring/cli/tool_platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "test_support.h"

namespace zorvi {
namespace {

// A converter is stopped at each of its limits: its time, its memory, the size of what it writes.
TEST(ToolPlatform, StopsAConverterAtItsLimits) {
  const std::string folder = makeTestFolder("tool-limits");
  const std::string output = folder + "/out.wav";
  const ToolLimits small{1, uint64_t{256} << 20, uint64_t{1} << 20};
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runToolWithin({"sleep", "60"}, small), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_NE(runToolWithin({"sh", "-c", "head -c 5000000 /dev/zero > " + output}, small), 0);
  EXPECT_LE(std::filesystem::file_size(output), uint64_t{1} << 20);
  EXPECT_NE(runToolWithin({"/usr/bin/python3", "-c", "x = bytearray(1 << 30)"}, small), 0);
  EXPECT_EQ(runToolWithin({"/usr/bin/python3", "-c", "x = bytearray(1 << 20)"}, small), 0);
  EXPECT_EQ(runToolWithin({"no-such-converter"}, small), kToolMissing);
}

}  // namespace
}  // namespace zorvi
