// Facts the player and the zorvi tool must agree on: how a quiz is laid out and rewarded, what
// kinds of media a card plays, where the quiz lives among the program's resources, and how much
// an answer field holds. A quiz packed by one and played by the other depends on every value here.
#pragma once

#include <cstdint>

namespace zorvi {

// The stored layout byte, less one: what one question shows.
enum class QuizLayout : uint32_t {
  list = 0,      // one row: number, question text, answer field, verdict
  pictures = 1,  // cards with a picture
  audio = 2,     // cards with an invisible sound player
  video = 3,     // cards with a video area
};

// The sound and video cards, whose questions each carry a media player.
constexpr bool isMediaLayout(QuizLayout layout) { return layout == QuizLayout::audio || layout == QuizLayout::video; }

// Only the picture cards show a picture.
constexpr bool layoutShowsPictures(QuizLayout layout) { return layout == QuizLayout::pictures; }

// What a right answer reveals. A stored value outside these counts as none of them.
enum class QuizReward : int32_t {
  none = 0,
  picture = 1,         // the reward picture replaces the card's picture
  text = 2,            // the card's reward text is shown
  textAndPicture = 3,  // both
  allSolved = 4,       // every reward text at once, when every answer is right
  wordCount = 5,       // each card shows how many words its answer has, from the start
};

// Cards carry a reward label in every mode above picture (unknown larger ones too).
constexpr bool hasRewardLabels(QuizReward reward) { return static_cast<int32_t>(reward) > 1; }

// Reward pictures show on picture cards, with the rewards that reveal one.
constexpr bool layoutShowsRewardPictures(QuizLayout layout, QuizReward reward) {
  return layoutShowsPictures(layout) && (reward == QuizReward::picture || reward == QuizReward::textAndPicture);
}

// The sounds and videos a media card plays, by the extension the player gives them.
enum class MediaKind { wav, avi, mp3, mpeg, wmv, midi };

constexpr const char* mediaKindTag(MediaKind kind) {
  switch (kind) {
    case MediaKind::wav: return "WAV";
    case MediaKind::avi: return "AVI";
    case MediaKind::mpeg: return "MPG";
    case MediaKind::wmv: return "WMV";
    case MediaKind::midi: return "MID";
    case MediaKind::mp3: break;
  }
  return "MP3";
}

// The quiz content streams: "PATCH" 104 (texts) and 105 (codes), and 106, the accepted answers
// after the first of each answer, which only a quiz with lists of answers carries.
inline constexpr char kContentResourceType[] = "PATCH";
constexpr int kQuizContentResource = 104;
constexpr int kCodeListResource = 105;
constexpr int kAnswerListsResource = 106;
// Accepted answers of one answer field, the first included.
constexpr int kMaxAcceptedAnswers = 10;

// Pictures, sounds and videos: "IMG" 400 + j for question j, reward pictures 10400 + j.
inline constexpr char kMediaResourceType[] = "IMG";
constexpr int kQuestionMediaResourceBase = 400;
constexpr int kRewardPictureResourceBase = 10400;
// "IMG" identifiers above this one are stored scrambled.
constexpr int kScrambledPictureThreshold = 10000;

// Characters an answer field accepts, and what one line of the answers file gives it.
constexpr int kAnswerFieldLength = 55;

}  // namespace zorvi
