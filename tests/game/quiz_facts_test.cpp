#include "core/quiz_facts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/content/media_type.h"

namespace zorvi {
namespace {

static_assert(kRewardPictureResourceBase > kScrambledPictureThreshold, "reward pictures are stored scrambled");

struct MediaSample {
  MediaKind kind;
  std::string header;  // the first bytes of such a file
};

// The first bytes of a real file of each kind are taken for that kind.
TEST(QuizFacts, EveryMediaKindIsTheOneItsBytesAreToldAs) {
  const MediaSample samples[] = {
      {MediaKind::wav, std::string("RIFF\x24\0\0\0WAVEfmt ", 16)},
      {MediaKind::avi, std::string("RIFF\x24\0\0\0AVI LIST", 16)},
      {MediaKind::mp3, "ID3\x03\0\0\0\0\0\0"},
      {MediaKind::mpeg, std::string("\0\0\x01\xBA\x44\0\x04\0\x04\x01", 10)},
      {MediaKind::wmv, "\x30\x26\xB2\x75\x8E\x66\xCF\x11"},
      {MediaKind::midi, "MThd\0\0\0\x06"},
  };
  for (const MediaSample& sample : samples) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(sample.header.data());
    EXPECT_EQ(mediaKindOf(bytes, sample.header.size()), sample.kind);
  }
}

TEST(QuizFacts, RewardLabelsBelongToTheModesAbovePicture) {
  EXPECT_FALSE(hasRewardLabels(QuizReward::none));
  EXPECT_FALSE(hasRewardLabels(QuizReward::picture));
  EXPECT_TRUE(hasRewardLabels(QuizReward::text));
  EXPECT_TRUE(hasRewardLabels(QuizReward::wordCount));
  EXPECT_TRUE(hasRewardLabels(static_cast<QuizReward>(7)));  // a stored value no mode has
}

}  // namespace
}  // namespace zorvi
