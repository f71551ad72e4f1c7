#include <gtest/gtest.h>

#include <cstring>

#include "core/content/content_writer.h"

namespace zorvi {
namespace {

// Written by zorvi-builtin-block at build time, from TOOL_LINK and TOOL_FOOTER.
const uint8_t kGenerated[] = {
#include "builtin_block_tool_test.inc"
};

TEST(BuiltInBlockTool, WritesTheBlockAsAnInitialiser) {
  static_assert(sizeof kGenerated == kBuiltInBlockSize, "the tool writes exactly the block's bytes");
  uint8_t expected[kBuiltInBlockSize];
  ASSERT_EQ(buildBuiltInBlock(TOOL_LINK, TOOL_FOOTER, expected), WriteResult::kOk);
  EXPECT_EQ(std::memcmp(kGenerated, expected, kBuiltInBlockSize), 0);
}

}  // namespace
}  // namespace zorvi
