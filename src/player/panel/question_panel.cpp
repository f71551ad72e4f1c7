#include "player/panel/question_panel.h"

#include <memory>

#include "core/answers/field_map.h"
#include "core/panel/card_geometry.h"
#include "core/quiz_facts.h"
#include "player/answers/answers_io.h"
#include "player/panel/deferred_pictures.h"
#include "player/panel/game_view.h"
#include "player/panel/media.h"
#include "player/panel/panel_builder.h"
#include "player/panel/panel_colours.h"
#include "player/panel/scrolling.h"
#include "player/resources/resource_ids.h"

namespace zorvi {

namespace {

// Shared like LoadIconA's icons: the system keeps them for the run.
HICON loadButtonIcon(HINSTANCE module, int id) {
  return static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_SHARED));
}

ScopedFont createQuestionFont() {
  LOGFONTA description{};
  description.lfHeight = 15;
  description.lfWeight = 100;
  return ScopedFont(CreateFontIndirectA(&description));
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
// answers show their verdicts, rewards and score before the panel is first shown. The game reads
// a line for every field, the later rows' too, which take their texts from it as they are made.
void restoreAnswers(PanelBuilder& builder, int fieldsInGame) {
  const AnswersCursor& file = builder.answers.cursor;
  handGeometryToGame(builder);
  const GameChanges changes = builder.quiz.game->start(file.data, file.size, fieldsInGame);
  for (size_t f = 1; f <= builder.fields.size(); ++f) {
    const char* text = builder.quiz.game->fieldText(static_cast<int>(f));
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
bool buildFirstView(PanelBuilder& builder) {
  const int later = firstLaterQuestion(builder);
  while (builder.made + 1 < later) {
    if (!buildNextQuestion(builder)) return false;
  }
  return true;
}

bool rowsToCome(const PanelBuilder& builder) { return builder.made < panelQuestionCount(builder.quiz); }

// One question more; a message box that it shows (a reward picture that cannot be loaded) delivers
// the messages that wait, none of which may start the same question again.
void buildLaterQuestion(PanelBuilder& builder) {
  builder.building = true;
  buildNextQuestion(builder);
  builder.building = false;
}

bool nothingWaits(UINT kinds) { return HIWORD(GetQueueStatus(kinds)) == 0; }

// The later rows that the message loop makes lie below the view, which has not moved nor grown
// since the panel was built (either would have made them already), and the loop comes here only
// when nothing waits, not even a drawing. Wine makes a window faster in a parent that does not
// show: the panel's drawing is off while rows are made, as many as come before a message does,
// except a row that loads a picture, whose message box, if it failed, would need the panel drawn.
// Turning the drawing back on draws nothing; had something been uncovered meanwhile, the panel is
// drawn again whole.
void buildUnseenRows(PanelBuilder& builder) {
  if (nextQuestionLoadsPicture(builder)) return buildLaterQuestion(builder);
  SendMessageA(builder.panel, WM_SETREDRAW, FALSE, 0);
  do {
    buildLaterQuestion(builder);
  } while (rowsToCome(builder) && !nextQuestionLoadsPicture(builder) && nothingWaits(QS_ALLINPUT));
  SendMessageA(builder.panel, WM_SETREDRAW, TRUE, 0);
  if (!nothingWaits(QS_PAINT)) RedrawWindow(builder.panel, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Every control is made: the builder goes, and the later rows' pictures may come.
void finishPanel(HWND panel) {
  playerOf(panel).panel.builder.reset();
  SetPropA(panel, kPanelCompleteProperty, reinterpret_cast<HANDLE>(1));
}

BOOL onInitDialog(Player& player, HWND panel) {
  QuizState& quiz = player.quiz;
  createGreenBrush(player);
  player.panel.contentWidth = 0;
  player.panel.contentHeight = 0;
  player.panel.builder = std::make_unique<PanelBuilder>(player, panel);
  PanelBuilder& builder = *player.panel.builder;
  if (isMediaLayout(quiz.layout)) loadMediaIcons(builder);
  loadAnswers(builder.answers, answersFileReadLimit(quiz));
  quiz.questionFont = createQuestionFont();
  layOutPanel(builder);
  const bool complete = buildFirstView(builder);
  if (builder.lastVerdict != nullptr) SetFocus(builder.lastVerdict);
  if (!complete) cutContentAfterLastCard(builder);
  restoreAnswers(builder, complete ? QuizGame::kAllFields : static_cast<int>(builder.fields.size()));
  if (complete) {
    player.panel.contentWidth += contentRightMargin(answersPerQuestionOf(quiz));
    updateScrollBars(player.panel, panel);
  }
  if (!complete || !rowsToCome(builder)) finishPanel(panel);
  return TRUE;
}

// The wheel is handled here and not passed on: the main window would scroll the panel again.
INT_PTR onMouseWheel(HWND panel, WPARAM wParam, LPARAM lParam) {
  forwardWheel(panel, wParam, lParam);
  SetWindowLongPtrA(panel, DWLP_MSGRESULT, 0);
  return TRUE;
}

void forgetLaterRows(HWND panel) {
  playerOf(panel).panel.builder.reset();
  RemovePropA(panel, kPanelCompleteProperty);
}

}  // namespace

void makeRemainingRows(HWND panel) {
  if (!IsWindow(panel)) return;
  PanelBuilder* builder = playerOf(panel).panel.builder.get();
  if (builder == nullptr || builder->building) return;
  while (rowsToCome(*builder)) buildLaterQuestion(*builder);
  finishPanel(panel);
}

void fitRowsToSize(HWND panel) {
  const PanelBuilder* builder = playerOf(panel).panel.builder.get();
  RECT client;
  if (builder != nullptr && GetClientRect(panel, &client) && client.bottom > builder->firstViewHeight) {
    makeRemainingRows(panel);
  }
}

bool doLaterPanelWork(HWND panel) {
  if (!IsWindow(panel)) return false;
  PanelBuilder* builder = playerOf(panel).panel.builder.get();
  if (builder == nullptr) return loadWaitingPicture(panel);
  if (builder->building) return false;
  buildUnseenRows(*builder);
  if (!rowsToCome(*builder)) finishPanel(panel);
  return true;
}

bool panelComplete(HWND panel) { return GetPropA(panel, kPanelCompleteProperty) != nullptr; }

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
      forgetLaterRows(panel);
      forgetWaitingPictures(panel);
      onPanelDestroy(player, panel);
      return 0;
    default:
      return 0;
  }
}

}  // namespace zorvi
