/*
 * Checks how mediaKindOf picks a MediaKind from the first bytes of a resource, with mp3 as the
 * answer when nothing else matches or the resource is too short to tell.
 */
#include "core/content/media_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvi {
namespace {

struct KindCase {
  std::vector<uint8_t> head;
  MediaKind kind;
};

TEST(MediaKindOf, FirstBytesChooseTheExtension) {
  // Byte 8 decides within RIFF: 'W' gives wav and 'A' gives avi. After four zero bytes, 'W' gives
  // avi instead.
  const KindCase cases[] = {
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, MediaKind::wav},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, MediaKind::avi},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D'}, MediaKind::mp3},
      {{0x00, 0x00, 0x01, 0xBA, 0, 0, 0, 0, 0x44}, MediaKind::mpeg},
      {{0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 'A'}, MediaKind::avi},
      {{0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 'W'}, MediaKind::avi},
      {{0x30, 0x26, 0xB2, 0x75}, MediaKind::wmv},
      {{'M', 'T', 'h', 'd'}, MediaKind::midi},
      {{0xFF, 0x00}, MediaKind::mpeg},
      {{0xFF, 0xFB, 0x90}, MediaKind::mp3},
      {{'I', 'D', '3', 0x03}, MediaKind::mp3},
      {{'G', 'I', 'F'}, MediaKind::mp3},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(mediaKindOf(c.head.data(), c.head.size()), c.kind) << "first byte " << int(c.head[0]);
  }
}

// RIFF needs byte 8 and 0xFF needs byte 1; without them the answer falls back to mp3, as it does
// for no bytes.
TEST(MediaKindOf, ShortResourcesNeverReadPastTheirEnd) {
  const uint8_t riff[] = {'R', 'I', 'F', 'F'};
  EXPECT_EQ(mediaKindOf(riff, sizeof riff), MediaKind::mp3);
  const uint8_t sync[] = {0xFF};
  EXPECT_EQ(mediaKindOf(sync, sizeof sync), MediaKind::mp3);
  EXPECT_EQ(mediaKindOf(nullptr, 0), MediaKind::mp3);
}

}  // namespace
}  // namespace zorvi
