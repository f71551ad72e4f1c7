#include "panel_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "player/control_ids.h"

namespace zorvi::testing {

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.x << ", " << box.y << ", " << box.width << " x " << box.height << ")";
}

Box boxOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  // The RECT is mapped as two points, its top left and bottom right corners, hence the cast and
  // the count of 2.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return Box{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

DWORD styleOf(HWND control) { return static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)); }

HFONT fontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)); }

HFONT guiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

std::string windowText(HWND control) {
  char text[300] = "";
  GetWindowTextA(control, text, sizeof text);
  return text;
}

void expectControl(HWND control, const ExpectedControl& expected, const std::string& what) {
  // A null control ends only this function; the calling test goes on after the recorded failure.
  ASSERT_NE(control, nullptr) << what;
  char className[64] = "";
  GetClassNameA(control, className, sizeof className);
  EXPECT_STRCASEEQ(className, expected.className) << what;
  EXPECT_EQ(windowText(control), expected.text) << what;
  DWORD style = expected.style;
  // An edit control takes WS_BORDER out of its style and draws the border itself.
  if (_stricmp(expected.className, "Edit") == 0) style &= ~WS_BORDER;
  EXPECT_EQ(styleOf(control), style) << what << std::hex << " style 0x" << styleOf(control);
  EXPECT_EQ(boxOf(control), expected.box) << what;
}

int scrollPosition(HWND panel, int bar) { return GetScrollPos(panel, bar); }

HWND answerField(HWND panel, int f) { return GetDlgItem(panel, kAnswerFieldBase + f); }

std::string verdictOf(HWND panel, int f) { return windowText(GetDlgItem(panel, kVerdictLabelBase + f)); }

void answer(HWND panel, int f, const char* text) {
  HWND field = answerField(panel, f);
  SetWindowTextA(field, text);
  SendMessageA(field, WM_KILLFOCUS, 0, 0);
}

std::string answersFilePath() {
  char module[MAX_PATH];
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string name = module;
  // C:\t\panel.exe gives panel.exe here and panel.txt below. Cutting three characters relies on a
  // three-letter extension.
  name = name.substr(name.find_last_of('\\') + 1);
  return name.substr(0, name.size() - 3) + "txt";
}

void writeAnswersFile(const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so a read that follows finds the
  // bytes written out.
  std::ofstream(answersFilePath(), std::ios::binary) << bytes;
}

std::string readAnswersFile() {
  std::ifstream file(answersFilePath(), std::ios::binary);
  if (!file) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace zorvi::testing
