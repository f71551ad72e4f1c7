#include "player/panel/question_panel.h"

#include <cstdio>
#include <vector>

#include "core/answers/field_map.h"
#include "core/panel/card_geometry.h"
#include "core/quiz_facts.h"
#include "player/answers/answer_field.h"
#include "player/answers/answers_io.h"
#include "player/control_ids.h"
#include "player/panel/card_pictures.h"
#include "player/panel/control_styles.h"
#include "player/panel/deferred_pictures.h"
#include "player/panel/game_view.h"
#include "player/panel/media.h"
#include "player/panel/panel_colours.h"
#include "player/panel/scrolling.h"
#include "player/pictures/picture_loader.h"
#include "player/resources/resource_ids.h"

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

// The three pictures of the card row being built (layout 1). A bitmap handed to its picture box
// leaves here; the rest (cards that do not exist) goes with the next row.
class RowPictures {
 public:
  // Rows that wait take their sizes from the pictures' headers; their pictures come later.
  void load(HWND panel, int firstQuestion, bool wait) {
    for (ScopedBitmap& bitmap : bitmaps_) bitmap.reset();
    height_ = 0;
    for (int column = 0; column < kCardsPerRow; ++column) {
      const int id = kQuestionMediaResourceBase + firstQuestion + column;
      SIZE size{kCardWidth, 0};  // a missing picture leaves a box as wide as the card, and flat
      // A row that does not wait treats every picture as one whose size only decoding tells.
      const PeekedPicture peeked = wait ? peekPicture(module(), id, kMediaResourceType, kCardWidth, kCardWidth, size)
                                        : PeekedPicture::kUnknown;
      waits_[column] = peeked == PeekedPicture::kSized;
      if (peeked == PeekedPicture::kUnknown) loadNow(panel, column, id, size);
      sizes_[column] = size;
      if (size.cy > height_) height_ = size.cy;
    }
  }
  int height() const { return height_; }
  SIZE size(int column) const { return sizes_[column]; }
  bool waits(int column) const { return waits_[column]; }
  ScopedBitmap take(int column) { return std::move(bitmaps_[column]); }

 private:
  static HMODULE module() { return GetModuleHandleA(nullptr); }

  void loadNow(HWND panel, int column, int id, SIZE& size) {
    bitmaps_[column] = loadPicture(panel, module(), id, kMediaResourceType, kCardWidth, kCardWidth);
    BITMAP read{};
    if (bitmaps_[column] && GetObjectA(bitmaps_[column].get(), sizeof read, &read) != 0) {
      size = SIZE{read.bmWidth, read.bmHeight};
    }
  }

  ScopedBitmap bitmaps_[kCardsPerRow];
  SIZE sizes_[kCardsPerRow] = {};
  bool waits_[kCardsPerRow] = {};
  int height_ = 0;
};

// What construction carries from one question to the next.
struct PanelBuilder {
  Player& player;
  QuizState& quiz;
  QuestionPanelState& state;  // where the content's size and the rows' heights go
  HWND panel;
  AnswersReader answers;
  RowPictures pictures;
  HICON playIcon = nullptr;
  HICON stopIcon = nullptr;
  int rowY = kFirstRowY;
  int cardRow = 0;
  std::vector<HWND> fields;  // the answer fields made, in order: field 1 first
  HWND lastVerdict = nullptr;  // the last single answer's, which takes the focus
  HWND pictureBox = nullptr;  // the box of the card being built (layout 1)

  PanelBuilder(Player& owner, HWND panelWindow)
      : player(owner), quiz(owner.quiz), state(owner.panel), panel(panelWindow) {}
};

// A card of the question being built: where its parts go.
struct Card {
  int j;
  int column;
  int x;
  int fieldX;
  int textY;
};

// Question j, or a blank one when questions are counted but the list holds none.
const Question& questionOrBlank(const QuizState& quiz, int j) {
  static const Question blank{};
  const Question* question = questionAt(quiz, j);
  return question != nullptr ? *question : blank;
}

// Shared like LoadIconA's icons: the system keeps them for the run.
HICON loadButtonIcon(HINSTANCE module, int id) {
  return static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_SHARED));
}

// Every Wine server call counts at start-up. The panel is hidden while it is built: controls need
// no redraw of their own, and one that starts hidden is made without WS_VISIBLE rather than hidden
// after it was shown.
DWORD visibleIf(DWORD style, bool shown) { return shown ? style : style & ~static_cast<DWORD>(WS_VISIBLE); }

HWND createControl(const PanelBuilder& builder, const char* className, const char* text, DWORD style,
                   Place place, int id, ControlFont font) {
  HWND control = CreateWindowExA(0, className, text, style, place.x, place.y, place.width, place.height,
                                 builder.panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  if (font == ControlFont::gui) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  } else if (font == ControlFont::question) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(builder.quiz.questionFont.get()), FALSE);
  }
  return control;
}

ScopedFont createQuestionFont() {
  LOGFONTA description{};
  description.lfHeight = 15;
  description.lfWeight = 100;
  return ScopedFont(CreateFontIndirectA(&description));
}

void createNumberLabel(const PanelBuilder& builder, int j, Place place, int id) {
  char number[16];
  std::snprintf(number, sizeof number, "%d.", j);
  createControl(builder, "Static", number, kNumberStyle, place, id, ControlFont::none);
}

// Fields are made empty, in order; the game gives them their texts once they all exist.
HWND createAnswerField(PanelBuilder& builder, DWORD style, Place place, int fieldNumber) {
  HWND field = createControl(builder, "Edit", "", visibleIf(style, builder.quiz.game->fieldShown(fieldNumber)), place,
                             kAnswerFieldBase + fieldNumber, ControlFont::question);
  SendMessageA(field, EM_LIMITTEXT, kAnswerFieldLength, 0);
  builder.fields.push_back(field);
  return field;
}

HWND createVerdictLabel(const PanelBuilder& builder, Place place, int fieldNumber, ControlFont font) {
  const QuizGame& game = *builder.quiz.game;
  const DWORD style = visibleIf(kBoxedTextStyle, game.fieldShown(fieldNumber));
  return createControl(builder, "Static", verdictText(game.verdict(fieldNumber)), style, place, kVerdictLabelBase + fieldNumber, font);
}

void buildListRow(PanelBuilder& builder, int j) {
  const Question& question = questionOrBlank(builder.quiz, j);
  const int y = builder.rowY;
  createNumberLabel(builder, j, Place{kListNumberRight - kListNumberWidth, y + 2, kListNumberWidth, 17},
                    kNumberLabelBase);
  createControl(builder, "Static", question.prompt, kPromptStyle, Place{50, y, 550, 20}, kQuestionLabel,
                ControlFont::question);
  HWND field = createAnswerField(builder, kListFieldStyle, Place{610, y, 170, 20}, j);
  createVerdictLabel(builder, Place{790, y, 100, 20}, j, ControlFont::none);
  installAnswerField(field);
  builder.rowY += kListRowPitch;
  builder.state.contentWidth = kListContentWidth;
  builder.state.contentHeight = builder.rowY;
}

// Layout 1: the row's pictures are loaded with its first card; every card makes its own box.
void createPictureBox(PanelBuilder& builder, const Card& card) {
  if (card.column == 0) {
    builder.pictures.load(builder.panel, card.j, rowPicturesWait(builder.panel, builder.rowY));
    if (builder.cardRow < kMaxCardRows) builder.state.rowHeights[builder.cardRow] = builder.pictures.height();
    ++builder.cardRow;
  }
  const SIZE size = builder.pictures.size(card.column);
  const PicturePlace place = picturePlace(card.x, builder.rowY, builder.pictures.height(), size.cx, size.cy);
  HWND box = createControl(builder, "Static", "", kPictureStyle, Place{place.x, place.y, size.cx, size.cy},
                           kPictureBoxBase + card.j, ControlFont::none);
  if (builder.pictures.waits(card.column)) waitForPicture(box, card.j);
  builder.pictureBox = box;
}

// By the handle kept: GetDlgItem asks the server for all the panel's children, twice.
void fillPictureBox(PanelBuilder& builder, const Card& card) {
  showCardPicture(builder.pictureBox, card.j, builder.pictures.take(card.column));
}

// Layouts 2 and 3: false when the card's player cannot be created, which ends construction.
bool createPlayerHost(const PanelBuilder& builder, const Card& card) {
  const bool video = builder.quiz.game->layout() == QuizLayout::video;
  const Place place{card.x, builder.rowY, video ? kCardWidth : 0, video ? kVideoHeight : 0};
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

// A full row moves the next one down; the content ends at the bottom of the last row begun.
void finishCard(PanelBuilder& builder, const Card& card) {
  const int rowBottom = card.textY + cardTextBlockHeight(builder.quiz.rewardMode);
  if (card.column == 0) {
    builder.state.contentWidth = kCardContentWidth;
    builder.state.contentHeight = rowBottom;
  } else if (card.column == kCardsPerRow - 1) {
    builder.rowY = rowBottom;
  }
}

bool buildCard(PanelBuilder& builder, int j) {
  const QuizState& quiz = builder.quiz;
  const int answers = answersPerQuestionOf(quiz);
  Card card{j, cardColumn(j), 0, 0, 0};
  card.x = cardX(card.column, answers);
  card.fieldX = cardFieldX(quiz.layout, card.x);
  if (quiz.layout == QuizLayout::pictures) {
    createPictureBox(builder, card);
  } else if (!createPlayerHost(builder, card)) {
    return false;
  }
  card.textY = cardTextTop(quiz.layout, builder.rowY, builder.pictures.height());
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
  finishCard(builder, card);
  return true;
}

// False when construction has to stop here.
bool buildQuestion(PanelBuilder& builder, int j) {
  if (builder.quiz.layout == QuizLayout::list) {
    buildListRow(builder, j);
    return true;
  }
  return buildCard(builder, j);
}

void loadMediaIcons(PanelBuilder& builder) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  // The 16 x 16 pictures of the icons: the 32 x 32 ones would be cropped by the 20 x 20 buttons.
  builder.playIcon = loadButtonIcon(module, kPlayIcon);
  builder.stopIcon = loadButtonIcon(module, kStopIcon);
}

// The rows as they were laid out, which "Cacher" moves by.
void handGeometryToGame(const PanelBuilder& builder) {
  QuizGame& game = *builder.quiz.game;
  for (int row = 0; row < kMaxCardRows; ++row) game.setRowHeight(row, builder.state.rowHeights[row]);
  game.setContentHeight(builder.state.contentHeight);
}

// The fields made take the answers file's lines, and each is judged as it comes: restored right
// answers show their verdicts, rewards and score before the panel is first shown.
void restoreAnswers(PanelBuilder& builder) {
  const AnswersCursor& file = builder.answers.cursor;
  const int fieldsMade = static_cast<int>(builder.fields.size());
  handGeometryToGame(builder);
  const GameChanges changes = builder.quiz.game->start(file.data, file.size, fieldsMade);
  for (int f = 1; f <= fieldsMade; ++f) {
    const char* text = builder.quiz.game->fieldText(f);
    if (text[0] == '\0') continue;  // as made
    HWND field = builder.fields[f - 1];
    SetWindowTextA(field, text);
    // What the file holds is not typed, and needs no saving. (Wine counts a text set as typed.)
    SendMessageA(field, EM_SETMODIFY, FALSE, 0);
  }
  showGameChanges(builder.player, builder.panel, changes);
  closeAnswers(builder.answers);
}

// False when construction stopped early (a card's player could not be made).
bool buildQuestions(PanelBuilder& builder) {
  const int count = panelQuestionCount(builder.quiz);
  for (int j = 1; j <= count; ++j) {
    if (!buildQuestion(builder, j)) return false;
  }
  return true;
}

BOOL onInitDialog(Player& player, HWND panel) {
  QuizState& quiz = player.quiz;
  createGreenBrush(player);
  player.panel.contentWidth = 0;
  player.panel.contentHeight = 0;
  PanelBuilder builder(player, panel);
  if (isMediaLayout(quiz.layout)) loadMediaIcons(builder);
  loadAnswers(builder.answers, answersFileReadLimit(quiz));
  quiz.questionFont = createQuestionFont();
  const bool complete = buildQuestions(builder);
  if (builder.lastVerdict != nullptr) SetFocus(builder.lastVerdict);
  restoreAnswers(builder);
  if (!complete) return TRUE;
  player.panel.contentWidth += contentRightMargin(answersPerQuestionOf(quiz));
  updateScrollBars(player.panel, panel);
  startWaitingPictures(panel);
  return TRUE;
}

// The wheel is handled here and not passed on: the main window would scroll the panel again.
INT_PTR onMouseWheel(HWND panel, WPARAM wParam, LPARAM lParam) {
  forwardWheel(panel, wParam, lParam);
  SetWindowLongPtrA(panel, DWLP_MSGRESULT, 0);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK questionPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  Player& player = playerOf(panel);
  switch (message) {
    case WM_INITDIALOG:
      return onInitDialog(player, panel);
    case WM_SIZE:
      onPanelSize(player.panel, panel);
      return 0;
    case WM_VSCROLL:
      onPanelVScroll(panel, wParam);
      return 0;
    case WM_HSCROLL:
      onPanelHScroll(panel, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      return onMouseWheel(panel, wParam, lParam);
    case WM_TIMER:
      if (wParam == kDeferredPictureTimer) onWaitingPictureTimer(panel);
      return 0;
    case WM_COMMAND:
      onMediaCommand(player, wParam);
      return 0;
    case WM_CTLCOLORDLG:
      return onPanelCtlColorDlg(player);
    case WM_CTLCOLORSTATIC:
      return onPanelCtlColorStatic(player, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CLOSE:
      onPanelClose(player);
      return 0;
    case WM_DESTROY:
      forgetWaitingPictures(panel);
      onPanelDestroy(player, panel);
      return 0;
    default:
      return 0;
  }
}

}  // namespace zorvi
