#include "player/shell/startup.h"

#include "player/content/load_quiz_content.h"
#include "player/content/quiz_state.h"
#include "core/panel/control_ids.h"
#include "player/panel/media.h"
#include "player/panel/question_panel.h"
#include "player/shell/header_panel.h"
#include "player/shell/main_window.h"

namespace zorvi {

namespace {

constexpr char kClassName[] = "Zorvi";

void showStartFailure() {
  MessageBoxA(nullptr, "Erreur dans la création de la fenêtre principale", "Zorvi", MB_ICONINFORMATION);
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
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExA(&windowClass) != 0;
}

HWND openPlayerWindows(HINSTANCE instance) {
  HWND mainWindow = CreateWindowExA(0, kClassName, currentQuiz->title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                    CW_USEDEFAULT, 930, 600, nullptr, nullptr, instance, nullptr);
  if (mainWindow == nullptr) {
    // Without a main window nothing could ever end the message loop.
    showStartFailure();
    return nullptr;
  }
  centreWindow(mainWindow, GetDesktopWindow());

  currentQuiz->game = std::make_unique<QuizGame>(*currentQuiz);
  HWND header = createPanel(instance, kHeaderPanelTemplate, mainWindow, headerPanelProc);
  ShowWindow(header, SW_SHOWNORMAL);
  currentQuiz->headerPanel = header;
  currentQuiz->questionPanel = createPanel(instance, kQuestionPanelTemplate, mainWindow, questionPanelProc);

  ShowWindow(mainWindow, SW_SHOWNORMAL);
  ShowWindow(currentQuiz->questionPanel, SW_SHOWNORMAL);
  SendMessageA(currentQuiz->questionPanel, WM_VSCROLL, SB_TOP, 0);
  return mainWindow;
}

int runMessageLoop() {
  MSG message;
  BOOL result;
  while ((result = GetMessageA(&message, nullptr, 0, 0)) != 0) {
    if (result == -1) continue;
    if (!IsDialogMessageA(currentQuiz->questionPanel, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

void closePlayerWindows(HWND mainWindow) {
  EndDialog(currentQuiz->questionPanel, 0);
  DestroyWindow(currentQuiz->headerPanel);
  shutdownMedia(mainWindow);
}

int runZorvi(HINSTANCE instance) {
  if (!registerMainClass(instance)) {
    showStartFailure();
    return 0;
  }
  footerBrush.reset(CreateSolidBrush(RGB(212, 208, 200)));
  currentQuiz = new QuizState();
  loadQuizContent(*currentQuiz);
  initMedia();

  HWND mainWindow = openPlayerWindows(instance);
  int exitCode = mainWindow != nullptr ? runMessageLoop() : 0;

  closePlayerWindows(mainWindow);
  footerBrush.reset();
  delete currentQuiz;
  currentQuiz = nullptr;
  return exitCode;
}

}  // namespace zorvi
