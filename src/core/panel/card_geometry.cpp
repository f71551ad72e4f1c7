/*
 * Pure arithmetic from the layout, reward mode, row measures and picture size to panel pixels; no
 * function keeps state, so they can be called in any order.
 */
#include "core/panel/card_geometry.h"

namespace zorvi {

namespace {

constexpr int kColumnPitch = 290;
constexpr int kCardIndent = 20 + 26;           // the number label sits in the 26 pixels
constexpr int kCaptionedCardIndent = 20 + 86;  // room for the two answer captions
constexpr int kPictureGap = 10;
constexpr int kVideoGap = 10;
constexpr int kMediaButtonWidth = 20;
constexpr int kRewardLabelHeight = 65;

}  // namespace

bool cardCanNeedPicture(int64_t width, int64_t height) {
  // A negative side counts by its magnitude; testing both bounds avoids negating it, which would
  // overflow for the smallest int64_t.
  const auto fits = [](int64_t side) { return side >= -kLargestCardPictureSide && side <= kLargestCardPictureSide; };
  return fits(width) && fits(height);
}

// Loops that index cardState by question rely on this clamp to stay inside its kMaxQuestions + 1
// slots.
int panelQuestionCount(const QuizModel& quiz) {
  if (quiz.questionCount < 0) return 0;
  return quiz.questionCount > kMaxQuestions ? kMaxQuestions : quiz.questionCount;
}

int cardColumn(int j) { return (j + 2) % kCardsPerRow; }

int cardX(int column, int answersPerQuestion) {
  // With one answer, column 0 spans 46 to 306 and column 1 starts at 336, so 30 pixels separate
  // the cards.
  return kColumnPitch * column + (answersPerQuestion == 2 ? kCaptionedCardIndent : kCardIndent);
}

int cardFieldWidth(QuizLayout layout) { return layout == QuizLayout::pictures ? kCardWidth : 240; }

int cardFieldX(QuizLayout layout, int cardLeft) {
  return layout == QuizLayout::pictures ? cardLeft : cardLeft + kMediaButtonWidth;
}

int cardTextTop(QuizLayout layout, int rowY, int rowHeight) {
  switch (layout) {
    case QuizLayout::pictures: return rowY + rowHeight + kPictureGap;
    case QuizLayout::video: return rowY + kVideoHeight + kVideoGap;
    default: return rowY;
  }
}

int cardTextBlockHeight(QuizReward rewardMode) { return hasRewardLabels(rewardMode) ? 140 : 60; }

int contentRightMargin(int answersPerQuestion) { return answersPerQuestion == 2 ? 80 : 20; }

int collapsedRowHeight(int rowHeight, QuizReward rewardMode) {
  return rowHeight + (hasRewardLabels(rewardMode) ? kRewardLabelHeight : 0);
}

PicturePlace picturePlace(int cardLeft, int rowY, int rowHeight, int width, int height) {
  // A picture wider than the card overhangs both sides: width 300 starts 20 pixels left of
  // cardLeft.
  return PicturePlace{cardLeft + (kCardWidth - width) / 2, rowY + (rowHeight - height) / 2};
}

}  // namespace zorvi
