// Building the question panel, question by question: the places of every row laid out first, the
// controls of each question made from them. The rows that can be in the first view are made while
// the panel is created; the others may come after the window is shown (question_panel.h).
#pragma once

#include <windows.h>

#include <vector>

#include "core/panel/card_geometry.h"
#include "player/answers/answers_io.h"
#include "player/player.h"

namespace zorvi {

// The three pictures of one card row (layout 1). A bitmap handed to its picture box leaves here;
// the rest (cards that do not exist) goes with the row.
class RowPictures {
 public:
  // Rows that wait take their sizes from the pictures' headers; their pictures come later.
  void load(HWND panel, int firstQuestion, bool wait);
  int height() const { return height_; }
  SIZE size(int column) const { return sizes_[column]; }
  bool waits(int column) const { return waits_[column]; }
  ScopedBitmap take(int column) { return std::move(bitmaps_[column]); }

 private:
  void loadNow(HWND panel, int column, int id, SIZE& size);

  ScopedBitmap bitmaps_[kCardsPerRow];
  SIZE sizes_[kCardsPerRow] = {};
  bool waits_[kCardsPerRow] = {};
  int height_ = 0;
};

// Where a card row goes, in content coordinates.
struct CardRowPlace {
  int top;
  int bottom;  // the top of the next row
};

// What construction carries from one question to the next, from the panel's WM_INITDIALOG to its
// last question.
struct PanelBuilder {
  Player& player;
  QuizState& quiz;
  QuestionPanelState& state;  // where the content's size and the rows' heights go
  HWND panel;
  AnswersReader answers;
  std::vector<CardRowPlace> cardRows;  // card layouts, from row 0
  std::vector<RowPictures> pictureRows;  // layout 1, from row 0
  HICON playIcon = nullptr;
  HICON stopIcon = nullptr;
  int firstViewHeight = 0;  // the panel's height as it is first shown, which its first view fills
  int made = 0;  // the questions made, 1 to this
  std::vector<HWND> fields;  // the answer fields made, in order: field 1 first
  HWND lastVerdict = nullptr;  // the last single answer's, which takes the focus
  bool building = false;  // a later question is being made
  HWND pictureBox = nullptr;  // the box of the card being built (layout 1)

  PanelBuilder(Player& owner, HWND panelWindow);
};

// Lays out every row, loading the pictures of those in the first view (and those whose size only
// decoding tells) and reading the others' headers, and sets the content's size and the picture
// rows' heights.
void layOutPanel(PanelBuilder& builder);

// The first question whose row cannot be in the first view, or one past the last when every row
// can (or when the layout makes every row at once: the media cards, whose players can fail).
int firstLaterQuestion(const PanelBuilder& builder);

// Makes the controls of the next question. Made once the game has started, its fields take their
// texts from the game, and its reward picture shows if the game has earned it. False when
// construction has to stop (a card's player could not be made).
bool buildNextQuestion(PanelBuilder& builder);

// Whether making the next question loads a picture (the reward picture its card has earned).
bool nextQuestionLoadsPicture(const PanelBuilder& builder);

// After a stop: the content ends with the last card made.
void cutContentAfterLastCard(PanelBuilder& builder);

}  // namespace zorvi
