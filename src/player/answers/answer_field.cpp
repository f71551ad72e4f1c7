#include "player/answers/answer_field.h"

#include <commctrl.h>

#include <cstring>

#include "core/answers/field_map.h"
#include "core/answers/verdict.h"
#include "player/answers/answers_io.h"
#include "player/answers/evaluation.h"
#include "player/panel/game_view.h"
#include "player/panel/question_panel.h"
#include "player/control_ids.h"
#include "player/panel/scroll_rules.h"
#include "player/player.h"

namespace zorvi {

namespace {

constexpr int kSelectAllEnd = 260;

// The one subclass of an answer field; the edit control's own procedure comes after it.
constexpr UINT_PTR kAnswerFieldSubclass = 1;

LRESULT passOn(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(field, message, wParam, lParam);
}

void evaluateField(HWND field) { evaluateAnswer(playerOf(field), GetParent(field), GetDlgCtrlID(field)); }

// After Tab the focus has already moved: the field that receives the key's release is the new
// one, and it brings itself into view when it lies outside the panel's visible area.
void keepFieldVisible(HWND field) {
  HWND panel = GetParent(field);
  RECT place;
  GetWindowRect(field, &place);
  RECT visible;
  GetClientRect(panel, &visible);
  MapWindowPoints(panel, HWND_DESKTOP, reinterpret_cast<POINT*>(&visible), 2);
  const int fieldTop = place.top - visible.top;
  int& scrollTarget = playerOf(field).panel.scrollTarget;
  scrollTarget = fieldScrollTarget(GetScrollPos(panel, SB_VERT), fieldTop, place.bottom - place.top,
                                   visible.bottom - visible.top);
  if (place.bottom > visible.bottom || place.top < visible.top) {
    SendMessageA(panel, WM_VSCROLL, kScrollToTarget, 0);
  }
}

void scrollPanelByPage(HWND field, int code) { SendMessageA(GetParent(field), WM_VSCROLL, code, 0); }

// The actions of a released key (or of a key pressed with Alt). True when the key is consumed.
bool onKeyAction(HWND field, WPARAM key) {
  switch (key) {
    case VK_RETURN:
      evaluateField(field);
      return true;
    case VK_TAB:
      keepFieldVisible(field);
      return false;
    case VK_F1:
      fillUnsolvedFields(field);
      return false;
    case VK_F2:
      saveAnswers(playerOf(field).quiz);
      return false;
    case VK_PRIOR:
    case VK_UP:
      scrollPanelByPage(field, kScrollPageBack);
      return false;
    case VK_NEXT:
    case VK_DOWN:
      scrollPanelByPage(field, kScrollPageForward);
      return false;
    default:
      return false;
  }
}

bool isKeyPress(LPARAM lParam, WPARAM key) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  return message != nullptr && message->message == WM_KEYDOWN && message->wParam == key;
}

// The dialog handling asks before it acts on a key. It would turn the press of Enter into a click
// on the panel's default button (a play button in the media layouts): the field takes the press
// itself and ignores it. Tab moves the focus to the next field, or round to the other end, which
// may be a row not made yet.
LRESULT onGetDlgCode(HWND field, WPARAM wParam, LPARAM lParam) {
  if (isKeyPress(lParam, VK_TAB)) makeRemainingRows(GetParent(field));
  LRESULT code = passOn(field, WM_GETDLGCODE, wParam, lParam);
  return isKeyPress(lParam, VK_RETURN) ? code | DLGC_WANTMESSAGE : code;
}

bool isSwallowedCharacter(WPARAM character) { return character == '\r' || character == '\t' || character == 0; }

LRESULT CALLBACK answerFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_SETFOCUS:
      SendMessageA(field, EM_SETSEL, 0, kSelectAllEnd);
      break;
    case WM_KILLFOCUS:
      evaluateField(field);
      break;
    case WM_CHAR:
      // Enter and Tab would beep in a single-line field.
      if (isSwallowedCharacter(wParam)) return 0;
      break;
    case WM_GETDLGCODE:
      return onGetDlgCode(field, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) return 0;
      break;
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
      if (onKeyAction(field, wParam)) return 1;
      break;
    case WM_MOUSEWHEEL:
      // Straight to the panel, which scrolls: not every edit control passes the wheel up.
      return SendMessageA(GetParent(field), message, wParam, lParam);
    case WM_NCDESTROY:
      RemoveWindowSubclass(field, answerFieldProc, kAnswerFieldSubclass);
      break;
    default:
      break;
  }
  return passOn(field, message, wParam, lParam);
}

}  // namespace

void installAnswerField(HWND field) { SetWindowSubclass(field, answerFieldProc, kAnswerFieldSubclass, 0); }

void fillUnsolvedFields(HWND field) {
  HWND panel = GetParent(field);
  makeRemainingRows(panel);
  Player& player = playerOf(field);
  const QuizState& quiz = player.quiz;
  char text[kTextSize] = "";
  GetWindowTextA(field, text, sizeof text);
  const GameChanges changes = quiz.game->tryTextInUnsolvedFields(GetDlgCtrlID(field) - kAnswerFieldBase, text);
  showGameChanges(player, panel, changes);
  // One write at most: the first changed field saves them all.
  saveJudgedAnswer(quiz, field);
  for (const FieldTextSet& set : changes.fieldTexts) saveJudgedAnswer(quiz, GetDlgItem(panel, kAnswerFieldBase + set.field));
}

}  // namespace zorvi
