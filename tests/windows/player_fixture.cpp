#include "player_fixture.h"

#include "player/panel/question_panel.h"
#include "player/shell/main_window.h"
#include "player/shell/startup.h"

namespace zorvi::testing {

namespace {

// Each test runs in a fresh folder, so the answers file of one never reaches another.
std::string makeWorkingDirectory() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  char folder[MAX_PATH];
  GetTempFileNameA(base, "zvt", 0, folder);
  DeleteFileA(folder);
  CreateDirectoryA(folder, nullptr);
  return folder;
}

}  // namespace

void addQuestion(QuizState& quiz, const char* answer1, const char* prompt, const char* answer2) {
  appendQuestion(quiz, answer1, answer2, prompt);
}

void PlayerTest::open(const std::function<void(QuizState&)>& describe) {
  openShown(describe);
  if (mainWindow_ != nullptr) waitForCompletePanel();
}

void PlayerTest::waitForCompletePanel() const {
  while (!panelComplete(questionPanel()) && doLaterPanelWork(questionPanel())) pumpMessages();
  ASSERT_TRUE(panelComplete(questionPanel())) << "every control of the question panel made";
}

void PlayerTest::openShown(const std::function<void(QuizState&)>& describe) {
  workingDirectory_ = makeWorkingDirectory();
  SetCurrentDirectoryA(workingDirectory_.c_str());
  HINSTANCE instance = GetModuleHandleA(nullptr);
  registerMainClass(instance);  // already registered after the first test: harmless
  player_ = std::make_unique<Player>();
  mainWindow_ = startPlayer(instance, *player_, [&describe](QuizState& quiz) {
    describe(quiz);
    refreshBackgroundBrush(quiz);
  });
  ASSERT_NE(mainWindow_, nullptr);
  pumpMessages();
}

void PlayerTest::TearDown() {
  if (player_ == nullptr) return;
  if (IsWindow(mainWindow_)) SendMessageA(mainWindow_, WM_CLOSE, 0, 0);
  pumpMessages();
  EXPECT_FALSE(IsWindow(mainWindow_)) << "the close request destroys the main window";
  shutdownPlayer(*player_);
  player_.reset();
  char parent[MAX_PATH];
  GetTempPathA(MAX_PATH, parent);
  SetCurrentDirectoryA(parent);
}

std::vector<HWND> PlayerTest::controls(HWND parent, int id) const {
  std::vector<HWND> found;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) found.push_back(child);
  }
  // New children go to the bottom of the Z order, so this is creation order unless one was raised.
  return found;
}

HWND PlayerTest::control(HWND parent, int id) const { return GetDlgItem(parent, id); }

std::string PlayerTest::textOf(HWND control) {
  char text[300] = "";
  GetWindowTextA(control, text, sizeof text);
  return text;
}

RECT PlayerTest::placeOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void PlayerTest::pumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace zorvi::testing
