#include "player/shell/header_panel.h"

#include "player/answers/answers_io.h"
#include "player/control_ids.h"
#include "player/panel/game_view.h"
#include "player/panel/question_panel.h"
#include "player/player.h"
#include "player/resources/resource_ids.h"

namespace zorvi {

namespace {

enum class HeaderFont { none, gui, title, score, link };

struct HeaderControl {
  int id;
  const char* className;
  DWORD style;
  int x, y, width, height;
  HeaderFont font;
};


const char* textOf(const HeaderControl& control, const QuizState& quiz) {
  switch (control.id) {
    case kLinkLabel: return quiz.linkText;
    case kAuthorCaption: return "Par :";
    case kAuthorName: return quiz.author;
    case kHideSolvedBox: return "Cacher";
    case kSaveButton: return "Sauver";
    case kExplanationLabel: return quiz.explanation;
    case kTitleLabel: return quiz.title;
    case kCodeCaption: return " Code :";
    case kScoreLabel: return quiz.game->score().c_str();
    default: return "";
  }
}

void applyFont(HWND control, HeaderFont font, const QuizState& quiz) {
  switch (font) {
    case HeaderFont::gui:
      SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
      break;
    case HeaderFont::title:
      SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(quiz.titleFont.get()), FALSE);
      break;
    case HeaderFont::score:
      SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(quiz.scoreFont.get()), FALSE);
      break;
    case HeaderFont::link:
      styleLink(control);
      break;
    case HeaderFont::none:
      break;
  }
}

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;
// One-line labels are clipped rather than wrapped: where the font runs wider than the label (as
// Wine's substitute for "MS Sans Serif" does), a wrapped text would leave its first line empty.
constexpr DWORD kOneLineLabel = kVisibleChild | SS_LEFTNOWORDWRAP;
// The author's texts show "&" as written: a static control would take it for a shortcut marker.
constexpr DWORD kAuthorsLine = kOneLineLabel | SS_NOPREFIX;

// In creation order; the check box exists only in the picture-card layout.
constexpr HeaderControl kHeaderControls[] = {
    {kLinkLabel, "Static", kAuthorsLine | SS_NOTIFY, 736, 5, 115, 18, HeaderFont::link},
    {kAuthorCaption, "Static", kOneLineLabel, 736, 25, 27, 18, HeaderFont::gui},
    {kAuthorName, "Static", kAuthorsLine, 763, 25, 85, 18, HeaderFont::gui},
    {kHideSolvedBox, "button", kVisibleChild | BS_AUTOCHECKBOX, 666, 5, 65, 18, HeaderFont::gui},
    {kSaveButton, "button", kVisibleChild, 666, 25, 55, 18, HeaderFont::gui},
    {kExplanationLabel, "Static", kVisibleChild | SS_NOPREFIX, 110, 19, 490, 27, HeaderFont::gui},
    {kTitleLabel, "Static", kAuthorsLine, 110, 3, 190, 16, HeaderFont::title},
    {kCodeCaption, "Static", kOneLineLabel, 7, 29, 36, 15, HeaderFont::gui},
    {kScoreLabel, "Static", kVisibleChild | SS_CENTER, 10, 1, 80, 20, HeaderFont::score},
    {kCodeDisplay, "edit", kVisibleChild | ES_READONLY, 44, 29, 53, 16, HeaderFont::gui},
    {kScoreRule, "Static", kVisibleChild | WS_BORDER, 0, 26, 100, 1, HeaderFont::none},
    {kScoreBlockRule, "Static", kVisibleChild | WS_BORDER, 100, 0, 1, 50, HeaderFont::none},
    {kLinkBlockRule, "Static", kVisibleChild | WS_BORDER, 730, 0, 1, 50, HeaderFont::none},
};

BOOL onInitDialog(HWND panel) {
  const QuizState& quiz = playerOf(panel).quiz;
  for (const HeaderControl& control : kHeaderControls) {
    if (control.id == kHideSolvedBox && quiz.layout != QuizLayout::pictures) continue;
    HWND created = CreateWindowExA(0, control.className, textOf(control, quiz), control.style,
                                   control.x, control.y, control.width, control.height, panel,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                   GetModuleHandleA(nullptr), nullptr);
    applyFont(created, control.font, quiz);
  }
  playerOf(panel).header.brush.reset(CreateSolidBrush(RGB(128, 128, 255)));
  return TRUE;
}

// A control moved into a newly exposed part of the panel only keeps the pixels it had, and the
// panel's erase of that part then wipes them: every moved control paints itself again.
void place(HWND panel, int id, int x, int y, int width, int height) {
  HWND control = GetDlgItem(panel, id);
  SetWindowPos(control, nullptr, x, y, width, height, SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  InvalidateRect(control, nullptr, FALSE);
}

void onSize(HWND panel) {
  RECT client;
  GetClientRect(panel, &client);
  int w = client.right;
  // 16 high: at 18 the title, above the explanation in Z order, covered its first rows, where
  // the accents of its capitals stand.
  place(panel, kTitleLabel, 110, 3, w - 350, 16);
  place(panel, kLinkLabel, w - 134, 0, 115, 18);
  place(panel, kAuthorCaption, w - 134, 25, 26, 18);
  place(panel, kAuthorName, w - 107, 25, 105, 18);
  place(panel, kSaveButton, w - 204, 25, 55, 18);
  place(panel, kExplanationLabel, 110, 19, w - 324, 28);
  place(panel, kLinkBlockRule, w - 145, 0, 1, 50);
  // It ends before the rule: wider, it drew its background over the link's first letters.
  if (playerOf(panel).quiz.layout == QuizLayout::pictures) place(panel, kHideSolvedBox, w - 204, 0, 59, 18);
}

void onHideSolvedClick(HWND panel) {
  const bool checked = IsDlgButtonChecked(panel, kHideSolvedBox) == BST_CHECKED;
  Player& player = playerOf(panel);
  makeRemainingRows(player.quiz.questionPanel);  // the cards it hides and moves
  showGameChanges(player, player.quiz.questionPanel, player.quiz.game->setHideSolved(checked));
}

void onCommand(HWND panel, WPARAM command) {
  // The whole wParam is compared with the identifiers, so that only a plain click acts: its
  // notification code, in the high word, is 0.
  switch (command) {
    case kLinkLabel:
      ShellExecuteA(nullptr, "open", playerOf(panel).quiz.linkText, nullptr, nullptr, SW_SHOWNORMAL);
      break;
    case kSaveButton:
      saveAnswers(playerOf(panel).quiz);
      break;
    case kHideSolvedBox:
      onHideSolvedClick(panel);
      break;
    default:
      break;
  }
}

INT_PTR onCtlColorStatic(HDC context, HWND control) {
  int id = GetWindowLongA(control, GWL_ID);
  if (id < 20 || id > 33) return FALSE;
  SetBkMode(context, TRANSPARENT);
  if (id == kLinkLabel) SetTextColor(context, RGB(50, 50, 255));
  return reinterpret_cast<INT_PTR>(playerOf(control).header.brush.get());
}

// The pointing hand over the link alone: a static control asks its parent before it takes its
// class's arrow. The cursor is the module's, shared, and needs no owner.
INT_PTR onSetCursor(HWND panel, HWND control, LPARAM hit) {
  if (GetDlgCtrlID(control) != kLinkLabel || LOWORD(hit) != HTCLIENT) return FALSE;
  SetCursor(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHandCursor)));
  SetWindowLongPtrA(panel, DWLP_MSGRESULT, TRUE);
  return TRUE;
}

}  // namespace

void styleLink(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  LOGFONTA description{};
  description.lfHeight = -(3 * client.bottom / 4);
  description.lfWeight = FW_NORMAL;
  description.lfUnderline = 1;
  ScopedFont& font = playerOf(control).header.linkFont;
  font.reset(CreateFontIndirectA(&description));
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
}

INT_PTR CALLBACK headerPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return onInitDialog(panel);
    case WM_SIZE:
      onSize(panel);
      return FALSE;
    case WM_COMMAND:
      onCommand(panel, wParam);
      return FALSE;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(playerOf(panel).header.brush.get());
    case WM_CTLCOLORSTATIC:
      return onCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
      return onSetCursor(panel, reinterpret_cast<HWND>(wParam), lParam);
    case WM_DESTROY:
      playerOf(panel).header = HeaderPanelState{};
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace zorvi
