#include "player/panel/panel_builder.h"

#include <cstdio>

#include "core/answers/field_map.h"
#include "core/quiz_facts.h"
#include "player/answers/answer_field.h"
#include "player/control_ids.h"
#include "player/panel/card_pictures.h"
#include "player/panel/control_styles.h"
#include "player/panel/deferred_pictures.h"
#include "player/panel/game_view.h"
#include "player/panel/media.h"
#include "player/panel/panel_place.h"
#include "player/pictures/picture_loader.h"

namespace zorvi {

namespace {

// Number labels are right-aligned at a fixed right edge; from there they reach left as far as
// "96." needs in the system font, which cards leave free for the verdict on their left.
constexpr int kListNumberRight = 45;
constexpr int kListNumberWidth = 23;
constexpr int kCardNumberGap = 1;
constexpr int kCardNumberWidth = 20;
// Wide enough for "Anagramme" and "y a de l'idée" in the GUI font; the extra reaches into the gap
// before the next card.
constexpr int kTwoAnswerVerdictWidth = 68;

enum class ControlFont { none, gui, question };

struct Place {
  int x;
  int y;
  int width;
  int height;
};

HMODULE ownModule() { return GetModuleHandleA(nullptr); }

// The height the main window gives the panel: a row that starts below it cannot be in the first view.
int firstViewHeightOf(HWND panel) {
  RECT holder;
  if (!GetClientRect(GetParent(panel), &holder)) return GetSystemMetrics(SM_CYSCREEN);
  return questionPanelPlace(holder.right, holder.bottom).height;
}

bool rowBelowFirstView(const PanelBuilder& builder, int rowTop) { return rowTop >= builder.firstViewHeight; }

int listRowTop(int j) { return kFirstRowY + kListRowPitch * (j - 1); }

int cardRowOf(int j) { return (j - 1) / kCardsPerRow; }

// A card of the question being built: where its parts go.
struct Card {
  int j;
  int column;
  int x;
  int fieldX;
  int rowY;
  int textY;
};

// Question j, or a blank one when questions are counted but the list holds none.
const Question& questionOrBlank(const QuizState& quiz, int j) {
  static const Question blank{};
  const Question* question = questionAt(quiz, j);
  return question != nullptr ? *question : blank;
}

// Every Wine server call counts at start-up. The panel is hidden while the first view is built:
// controls need no redraw of their own, and one that starts hidden is made without WS_VISIBLE
// rather than hidden after it was shown.
DWORD visibleIf(DWORD style, bool shown) { return shown ? style : style & ~static_cast<DWORD>(WS_VISIBLE); }

HWND createControl(const PanelBuilder& builder, const char* className, const char* text, DWORD style,
                   Place place, int id, ControlFont font) {
  HWND control = CreateWindowExA(0, className, text, style, place.x, place.y, place.width, place.height,
                                 builder.panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ownModule(),
                                 nullptr);
  if (font == ControlFont::gui) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  } else if (font == ControlFont::question) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(builder.quiz.questionFont.get()), FALSE);
  }
  return control;
}

void createNumberLabel(const PanelBuilder& builder, int j, Place place, int id) {
  char number[16];
  std::snprintf(number, sizeof number, "%d.", j);
  createControl(builder, "Static", number, kNumberStyle, place, id, ControlFont::none);
}

// A field takes the text the game holds for it: none while the first view is made, before the
// game has read the answers file; the restored answer when it is made later. What the file holds
// is not typed, and needs no saving. (Wine counts the text an edit control is made with as typed.)
HWND createAnswerField(PanelBuilder& builder, DWORD style, Place place, int fieldNumber) {
  const QuizGame& game = *builder.quiz.game;
  const char* text = game.fieldText(fieldNumber);
  HWND field = createControl(builder, "Edit", text, visibleIf(style, game.fieldShown(fieldNumber)), place,
                             kAnswerFieldBase + fieldNumber, ControlFont::question);
  SendMessageA(field, EM_LIMITTEXT, kAnswerFieldLength, 0);
  if (text[0] != '\0') SendMessageA(field, EM_SETMODIFY, FALSE, 0);
  builder.fields.push_back(field);
  return field;
}

HWND createVerdictLabel(const PanelBuilder& builder, Place place, int fieldNumber, ControlFont font) {
  const QuizGame& game = *builder.quiz.game;
  const DWORD style = visibleIf(kBoxedTextStyle, game.fieldShown(fieldNumber));
  return createControl(builder, "Static", verdictText(game.verdict(fieldNumber)), style, place,
                       kVerdictLabelBase + fieldNumber, font);
}

void buildListRow(PanelBuilder& builder, int j) {
  const Question& question = questionOrBlank(builder.quiz, j);
  const int y = listRowTop(j);
  createNumberLabel(builder, j, Place{kListNumberRight - kListNumberWidth, y + 2, kListNumberWidth, 17},
                    kNumberLabelBase);
  createControl(builder, "Static", question.prompt, kPromptStyle, Place{50, y, 550, 20}, kQuestionLabel,
                ControlFont::question);
  HWND field = createAnswerField(builder, kListFieldStyle, Place{610, y, 170, 20}, j);
  createVerdictLabel(builder, Place{790, y, 100, 20}, j, ControlFont::none);
  installAnswerField(field);
}

int pictureRowHeight(const PanelBuilder& builder, int j) {
  const size_t row = static_cast<size_t>(cardRowOf(j));
  return row < builder.pictureRows.size() ? builder.pictureRows[row].height() : 0;
}

// Layout 1: every card makes its own box, sized as its row's pictures were laid out.
void createPictureBox(PanelBuilder& builder, const Card& card) {
  const RowPictures& pictures = builder.pictureRows[static_cast<size_t>(cardRowOf(card.j))];
  const SIZE size = pictures.size(card.column);
  const PicturePlace place = picturePlace(card.x, card.rowY, pictures.height(), size.cx, size.cy);
  builder.pictureBox = createControl(builder, "Static", "", kPictureStyle, Place{place.x, place.y, size.cx, size.cy},
                                     kPictureBoxBase + card.j, ControlFont::none);
}

// By the handle kept: GetDlgItem asks the server for all the panel's children, twice. A card made
// once its reward picture is earned shows that instead.
void fillPictureBox(PanelBuilder& builder, const Card& card) {
  RowPictures& pictures = builder.pictureRows[static_cast<size_t>(cardRowOf(card.j))];
  ScopedBitmap picture = pictures.take(card.column);
  if (builder.quiz.game->rewardPictureShown(card.j)) {
    showRewardPicture(builder.pictureBox, card.j);
  } else if (pictures.waits(card.column)) {
    waitForPicture(builder.pictureBox, card.j);
  } else {
    showCardPicture(builder.pictureBox, card.j, std::move(picture));
  }
}

// Layouts 2 and 3: false when the card's player cannot be created, which ends construction.
bool createPlayerHost(const PanelBuilder& builder, const Card& card) {
  const bool video = builder.quiz.game->layout() == QuizLayout::video;
  const Place place{card.x, card.rowY, video ? kCardWidth : 0, video ? kVideoHeight : 0};
  HWND host = createControl(builder, "Static", "", kHostStyle, place, kPictureBoxBase + card.j, ControlFont::none);
  return createPlayer(host, card.j - 1);
}

void createMediaButton(const PanelBuilder& builder, Place place, int id, HICON icon) {
  HWND button = createControl(builder, "Button", "", kMediaButtonStyle, place, id, ControlFont::none);
  SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

void createMediaButtons(const PanelBuilder& builder, const Card& card) {
  createMediaButton(builder, Place{card.x, card.textY, 20, 20}, kPlayButtonBase + card.j, builder.playIcon);
  createMediaButton(builder, Place{card.x, card.textY + 20, 20, 19}, kStopButtonBase + card.j, builder.stopIcon);
}

// The captions name the first and second answer of every card in the row.
void createCaptions(const PanelBuilder& builder, const Card& card) {
  createControl(builder, "Static", builder.quiz.answerCaption1, kCaptionStyle, Place{4, card.textY + 2, 95, 20},
                kCaptionLabel, ControlFont::gui);
  createControl(builder, "Static", builder.quiz.answerCaption2, kCaptionStyle, Place{3, card.textY + 22, 95, 20},
                kCaptionLabel, ControlFont::gui);
}

void createRewardLabel(const PanelBuilder& builder, const Card& card) {
  const QuizGame& game = *builder.quiz.game;
  // Hidden until the reward is earned.
  const DWORD style = visibleIf(kCodeStyle, game.rewardLabelShown(card.j));
  createControl(builder, "Static", game.rewardLabelText(card.j).c_str(), style,
                Place{card.x, card.textY + 46, kCardWidth, 65}, kRewardLabelBase + card.j, ControlFont::gui);
}

void createSingleAnswer(PanelBuilder& builder, const Card& card) {
  const int width = cardFieldWidth(builder.quiz.layout);
  HWND field = createAnswerField(builder, kCardFieldStyle, Place{card.fieldX, card.textY, width, kFieldHeight}, card.j);
  HWND verdict = createVerdictLabel(builder, Place{card.fieldX, card.textY + 19, width, kFieldHeight}, card.j,
                                    ControlFont::none);
  installAnswerField(field);
  builder.lastVerdict = verdict;
}

// A question whose second answer is "-" has one answer only: the game keeps its second field
// hidden, holding "-", which is always right.
void createTwoAnswers(PanelBuilder& builder, const Card& card) {
  const int width = cardFieldWidth(builder.quiz.layout);
  const QuestionFields fields = questionFields(builder.quiz, card.j);
  for (int k = 1; k <= fields.count; ++k) {
    const int fieldNumber = fields.first + k - 1;
    const int y = card.textY + 19 * (k - 1);
    HWND field = createAnswerField(builder, kCardFieldStyle, Place{card.fieldX, y, width - 59, kFieldHeight}, fieldNumber);
    createVerdictLabel(builder, Place{card.fieldX + width - 60, y, kTwoAnswerVerdictWidth, kFieldHeight}, fieldNumber,
                       ControlFont::gui);
    installAnswerField(field);
  }
}

bool buildCard(PanelBuilder& builder, int j) {
  const QuizState& quiz = builder.quiz;
  const int answers = answersPerQuestionOf(quiz);
  Card card{j, cardColumn(j), 0, 0, builder.cardRows[static_cast<size_t>(cardRowOf(j))].top, 0};
  card.x = cardX(card.column, answers);
  card.fieldX = cardFieldX(quiz.layout, card.x);
  if (quiz.layout == QuizLayout::pictures) {
    createPictureBox(builder, card);
  } else if (!createPlayerHost(builder, card)) {
    return false;
  }
  card.textY = cardTextTop(quiz.layout, card.rowY, pictureRowHeight(builder, j));
  if (answers == 2 && card.column == 0) createCaptions(builder, card);
  createNumberLabel(builder, j,
                    Place{card.x - kCardNumberGap - kCardNumberWidth, card.textY + 2, kCardNumberWidth, 17},
                    kNumberLabelBase + j);
  if (quiz.game->hasRewardLabel(j)) createRewardLabel(builder, card);
  if (answers == 2) {
    createTwoAnswers(builder, card);
  } else {
    createSingleAnswer(builder, card);
  }
  if (quiz.layout == QuizLayout::pictures) {
    fillPictureBox(builder, card);
  } else {
    createMediaButtons(builder, card);
  }
  return true;
}

void layOutCardRows(PanelBuilder& builder, int count) {
  const QuizLayout layout = builder.quiz.layout;
  const bool pictures = layout == QuizLayout::pictures;
  builder.cardRows.reserve(static_cast<size_t>(count / kCardsPerRow + 1));
  if (pictures) builder.pictureRows.reserve(builder.cardRows.capacity());
  int top = kFirstRowY;
  for (int first = 1; first <= count; first += kCardsPerRow) {
    int height = 0;
    if (pictures) {
      const int row = static_cast<int>(builder.pictureRows.size());
      builder.pictureRows.emplace_back();
      builder.pictureRows.back().load(builder.panel, first, rowBelowFirstView(builder, top));
      height = builder.pictureRows.back().height();
      if (row < kMaxCardRows) builder.state.rowHeights[row] = height;
    }
    const int bottom = cardTextTop(layout, top, height) + cardTextBlockHeight(builder.quiz.rewardMode);
    builder.cardRows.push_back(CardRowPlace{top, bottom});
    top = bottom;
  }
  builder.state.contentWidth = kCardContentWidth;
  builder.state.contentHeight = top;
}

}  // namespace

void RowPictures::load(HWND panel, int firstQuestion, bool wait) {
  for (ScopedBitmap& bitmap : bitmaps_) bitmap.reset();
  height_ = 0;
  for (int column = 0; column < kCardsPerRow; ++column) {
    const int id = kQuestionMediaResourceBase + firstQuestion + column;
    SIZE size{kCardWidth, 0};  // a missing picture leaves a box as wide as the card, and flat
    // A row that does not wait treats every picture as one whose size only decoding tells.
    const PeekedPicture peeked = wait ? peekPicture(ownModule(), id, kMediaResourceType, kCardWidth, kCardWidth, size)
                                      : PeekedPicture::kUnknown;
    waits_[column] = peeked == PeekedPicture::kSized;
    if (peeked == PeekedPicture::kUnknown) loadNow(panel, column, id, size);
    sizes_[column] = size;
    if (size.cy > height_) height_ = size.cy;
  }
}

void RowPictures::loadNow(HWND panel, int column, int id, SIZE& size) {
  bitmaps_[column] = loadPicture(panel, ownModule(), id, kMediaResourceType, kCardWidth, kCardWidth);
  BITMAP read{};
  if (bitmaps_[column] && GetObjectA(bitmaps_[column].get(), sizeof read, &read) != 0) {
    size = SIZE{read.bmWidth, read.bmHeight};
  }
}

PanelBuilder::PanelBuilder(Player& owner, HWND panelWindow)
    : player(owner), quiz(owner.quiz), state(owner.panel), panel(panelWindow) {}

void layOutPanel(PanelBuilder& builder) {
  builder.firstViewHeight = firstViewHeightOf(builder.panel);
  const int count = panelQuestionCount(builder.quiz);
  if (count == 0) return;  // no content
  if (builder.quiz.layout != QuizLayout::list) return layOutCardRows(builder, count);
  builder.state.contentWidth = kListContentWidth;
  builder.state.contentHeight = listRowTop(count + 1);
}

int firstLaterQuestion(const PanelBuilder& builder) {
  const int count = panelQuestionCount(builder.quiz);
  if (isMediaLayout(builder.quiz.layout)) return count + 1;
  for (int j = 1; j <= count; ++j) {
    const int top = builder.quiz.layout == QuizLayout::list ? listRowTop(j)
                                                            : builder.cardRows[static_cast<size_t>(cardRowOf(j))].top;
    if (rowBelowFirstView(builder, top)) return j;
  }
  return count + 1;
}

bool buildNextQuestion(PanelBuilder& builder) {
  const int j = builder.made + 1;
  if (builder.quiz.layout == QuizLayout::list) {
    buildListRow(builder, j);
  } else if (!buildCard(builder, j)) {
    return false;
  }
  builder.made = j;
  return true;
}

bool nextQuestionLoadsPicture(const PanelBuilder& builder) {
  return builder.quiz.layout == QuizLayout::pictures && builder.quiz.game->rewardPictureShown(builder.made + 1);
}

void cutContentAfterLastCard(PanelBuilder& builder) {
  if (builder.made == 0) {
    builder.state.contentWidth = 0;
    builder.state.contentHeight = 0;
    return;
  }
  builder.state.contentHeight = builder.cardRows[static_cast<size_t>(cardRowOf(builder.made))].bottom;
}

}  // namespace zorvi
