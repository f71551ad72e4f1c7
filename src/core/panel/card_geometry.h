// Where the rows and cards of the question panel go, in the panel's content coordinates (pixels,
// before any scrolling). Question numbers j count from 1.
#pragma once

#include <cstdint>

#include "core/content/quiz_model.h"

namespace zorvi {

constexpr int kFirstRowY = 5;
constexpr int kListRowPitch = 25;
constexpr int kListContentWidth = 880;
constexpr int kCardContentWidth = 890;
constexpr int kCardsPerRow = 3;
constexpr int kCardWidth = 260;  // also the box every card picture is fitted into
constexpr int kVideoHeight = 200;
constexpr int kFieldHeight = 20;

// zorvi stores every card and reward picture fitted to the card's box, but for one whose fitted
// size the player's own fitting would change, which keeps its size; four card sides leave room for
// those and for pictures of older quizzes. A larger picture serves only to take the player's
// memory (a crafted 5000 x 5000 PNG takes some 700 MB): it is refused before it is decoded.
constexpr int64_t kLargestCardPictureSide = 4 * kCardWidth;
bool cardCanNeedPicture(int64_t width, int64_t height);

// The questions the panel builds: the stored count, kept within the record's per-question tables.
int panelQuestionCount(const QuizModel& quiz);

// Cards fill three columns, left to right: questions 1, 2, 3 take columns 0, 1, 2.
int cardColumn(int j);

// Left edge of a card's fields; two answers leave room for the captions at the panel's left.
int cardX(int column, int answersPerQuestion);

// Width of a card's answer field and verdict label: the picture's width in the picture layout.
int cardFieldWidth(QuizLayout layout);

// Left edge of the answer fields: beside the play and stop buttons in the media layouts.
int cardFieldX(QuizLayout layout, int cardLeft);

// Top of a card's text block: below the picture (and a gap), or below the video area.
int cardTextTop(QuizLayout layout, int rowY, int rowHeight);

// Room below the top of the text block, more when the card carries a reward label.
int cardTextBlockHeight(QuizReward rewardMode);

// Margin added to the content width after the last question.
int contentRightMargin(int answersPerQuestion);

// How far the rows below a fully hidden row move up: the picture row, and the reward labels.
int collapsedRowHeight(int rowHeight, QuizReward rewardMode);

struct PicturePlace {
  int x;
  int y;
};

// A picture of width × height centred in its card's 260-pixel column and in its row's height.
PicturePlace picturePlace(int cardLeft, int rowY, int rowHeight, int width, int height);

}  // namespace zorvi
