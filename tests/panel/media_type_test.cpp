/*
 * Checks that mediaTypeTag picks the extension from the leading bytes, and that it answers MP3 for
 * data it does not recognise or that is too short to tell.
 */
#include "core/panel/media_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvi {
namespace {

struct TagCase {
  std::vector<uint8_t> head;
  const char* tag;
};

TEST(MediaTypeTag, FirstBytesChooseTheExtension) {
  // After RIFF the word at offset 8 decides, and RMID there gives MP3. After 0xFF the second byte
  // separates MPG from MP3.
  const TagCase cases[] = {
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "WAV"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "AVI"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D'}, "MP3"},
      {{0x00, 0x00, 0x01, 0xBA, 0, 0, 0, 0, 0x44}, "MPG"},
      {{0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 'A'}, "AVI"},
      {{0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 'W'}, "AVI"},
      {{0x30, 0x26, 0xB2, 0x75}, "WMV"},
      {{'M', 'T', 'h', 'd'}, "MID"},
      {{0xFF, 0x00}, "MPG"},
      {{0xFF, 0xFB, 0x90}, "MP3"},
      {{'I', 'D', '3', 0x03}, "MP3"},
      {{'G', 'I', 'F'}, "MP3"},
  };
  for (const TagCase& c : cases) {
    EXPECT_STREQ(mediaTypeTag(c.head.data(), c.head.size()), c.tag) << "first byte " << int(c.head[0]);
  }
}

// Four bytes of RIFF lack the word at offset 8, and a lone 0xFF lacks its second byte.
TEST(MediaTypeTag, ShortResourcesNeverReadPastTheirEnd) {
  const uint8_t riff[] = {'R', 'I', 'F', 'F'};
  EXPECT_STREQ(mediaTypeTag(riff, sizeof riff), "MP3");
  const uint8_t sync[] = {0xFF};
  EXPECT_STREQ(mediaTypeTag(sync, sizeof sync), "MP3");
  EXPECT_STREQ(mediaTypeTag(nullptr, 0), "MP3");
}

}  // namespace
}  // namespace zorvi
