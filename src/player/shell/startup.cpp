#include "player/shell/startup.h"

#include "player/content/load_quiz_content.h"
#include "player/player.h"
#include "player/resources/resource_ids.h"
#include "player/panel/media.h"
#include "player/panel/question_panel.h"
#include "player/shell/answers_claim.h"
#include "player/shell/header_panel.h"
#include "player/shell/main_window.h"

namespace zorvi {

namespace {

constexpr char kClassName[] = "Zorvi";

// No window is left to own it.
void showStartFailure() {
  showPlayerMessage(nullptr, "Erreur dans la création de la fenêtre principale", "Zorvi", MB_ICONINFORMATION);
}

HWND createPanel(HINSTANCE instance, int templateId, HWND parent, DLGPROC procedure) {
  return CreateDialogParamA(instance, MAKEINTRESOURCEA(templateId), parent, procedure, 0);
}

}  // namespace

bool registerMainClass(HINSTANCE instance) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  windowClass.hIconSm = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // COLOR_SCROLLBAR is 0, so without the added one the class would have a null brush and its
  // background would not be erased.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExA(&windowClass) != 0;
}

namespace {

HWND openPlayerWindows(HINSTANCE instance, Player& player) {
  QuizState& quiz = player.quiz;
  player.mainWindow.reset(CreateWindowExA(0, kClassName, quiz.title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                          CW_USEDEFAULT, 930, 600, nullptr, nullptr, instance, &player));
  HWND mainWindow = player.mainWindow.get();
  if (mainWindow == nullptr) {
    // Without a main window nothing could ever end the message loop.
    showStartFailure();
    return nullptr;
  }
  centreWindow(mainWindow, GetDesktopWindow());

  quiz.game = std::make_unique<QuizGame>(quiz);
  HWND header = createPanel(instance, kHeaderPanelTemplate, mainWindow, headerPanelProc);
  ShowWindow(header, SW_SHOWNORMAL);
  quiz.headerPanel = header;
  quiz.questionPanel = createPanel(instance, kQuestionPanelTemplate, mainWindow, questionPanelProc);

  ShowWindow(mainWindow, SW_SHOWNORMAL);
  ShowWindow(quiz.questionPanel, SW_SHOWNORMAL);
  SendMessageA(quiz.questionPanel, WM_VSCROLL, SB_TOP, 0);
  return mainWindow;
}

}  // namespace

HWND startPlayer(HINSTANCE instance, Player& player, const std::function<void(QuizState&)>& fill) {
  player.footerBrush.reset(CreateSolidBrush(RGB(212, 208, 200)));
  fill(player.quiz);
  return openPlayerWindows(instance, player);
}

namespace {

// Between messages, and only then, the question panel makes what it left for after the window is
// shown: whatever the player does, and every drawing, comes first. Before each piece the program
// waits on its queue without a time-out, which tells the system that it waits for input
// (WaitForInputIdle): Windows counts a look at an empty queue as that, Wine only a wait.
void doLaterWorkWhileIdle(const Player& player) {
  MSG waiting;
  while (!PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    if (!doLaterPanelWork(player.quiz.questionPanel)) return;
  }
}

}  // namespace

int runMessageLoop(const Player& player) {
  MSG message;
  BOOL result;
  for (;;) {
    doLaterWorkWhileIdle(player);
    result = GetMessageA(&message, nullptr, 0, 0);
    if (result == 0) break;
    if (result == -1) continue;
    if (!IsDialogMessageA(player.quiz.questionPanel, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

void shutdownPlayer(Player& player) {
  shutdownMedia(player);
  player.footerBrush.reset();
}

int runZorvi(HINSTANCE instance) {
  AnswersClaim claim;
  if (!claimAnswersFile(claim)) return 0;  // the quiz plays in the other window
  if (!registerMainClass(instance)) {
    showStartFailure();
    return kStartFailedExitCode;
  }
  const auto player = std::make_unique<Player>();
  HWND mainWindow = startPlayer(instance, *player, [&player](QuizState& quiz) {
    loadQuizContent(quiz);
    initMedia(*player);
  });
  if (mainWindow != nullptr) publishMainWindow(claim, mainWindow);
  const int exitCode = mainWindow != nullptr ? runMessageLoop(*player) : kStartFailedExitCode;
  shutdownPlayer(*player);
  return exitCode;
}

}  // namespace zorvi
