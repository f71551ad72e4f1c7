// zorvi-driver: runs inside the Wine session of the program under test and lets a test start that
// program and read and work its windows. One request per line on stdin, one JSON reply per line on
// stdout; every reply carries "ok", a failed one also "error". Window handles are decimal numbers,
// waits are milliseconds, [brackets] mark what may be left out.
//
//   start <directory> <program> [<argument>...]   -> "pid"
//   wait-window [<wait>]       the main window (class "Zorvi") shown and the program idle
//                              -> "hwnd", "caption", "rect", "client"
//   wait-panel [<wait>]        every control of the question panel made: the player makes the
//                              rows below the first view after its window is shown and idle
//   controls [<id>]            descendants of the main window, all or with that identifier, in
//                              Z order -> "controls": [control] (see writeControl)
//   click <hwnd> [<wait>]      BM_CLICK, handled within the wait (0: posted) -> "done"
//   settext <hwnd> <text>      WM_SETTEXT
//   focus                      -> "active", "foreground" (of the whole desktop), "focus": control or null
//   setfocus <hwnd>            SetFocus through AttachThreadInput
//   boxes                      the program's message boxes -> "boxes": [box] (see writeMessageBox)
//   dismiss <hwnd> [<button>]  presses the box's button (IDOK) and waits for the box to go
//   close                      posts WM_CLOSE to the main window
//   syscommand <command> [<wait>]  WM_SYSCOMMAND to the main window, as its frame's buttons send it
//                              (SC_MAXIMIZE 61488, SC_RESTORE 61728), handled within the wait
//   sync                       returns once the program has handled what was sent before
//   wait-exit [<wait>]         -> "exit_code"
//   kill                       -> "exit_code"
//   quit                       ends the driver, as does the end of its input
//
// GetScrollInfo and its kin fail for another process's windows under Wine; a test sees scrolling
// in the controls' "pos" within their panel and the bar in the panel's WS_VSCROLL style.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "authoring/cli/quoted_argument.h"
#include "player/panel/question_panel.h"
#include "protocol.h"
#include "windows_facts.h"

namespace zorvi {

namespace {

constexpr DWORD kPollMs = 2;
constexpr DWORD kPanelPollMs = 2;  // a property read per child of the main window: a few requests
constexpr DWORD kDefaultWaitMs = 10000;
constexpr DWORD kDismissWaitMs = 5000;

// The one program under test; a new one may start once the previous has ended.
struct Program {
  PROCESS_INFORMATION process{};
  bool started = false;
};

bool isRunning(const Program& program) {
  return program.started && WaitForSingleObject(program.process.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD exitCodeOf(const Program& program) {
  DWORD code = 0;
  GetExitCodeProcess(program.process.hProcess, &code);
  return code;
}

void forget(Program& program) {
  if (!program.started) return;
  CloseHandle(program.process.hThread);
  CloseHandle(program.process.hProcess);
  program = Program{};
}

// A reply being built: handlers add fields after "ok":true, or fail with a reason.
struct Reply {
  JsonWriter json;
  std::string error;

  Reply() { json.beginObject().key("ok").flag(true); }
  void fail(const std::string& reason) { error = reason; }
};

std::string lastErrorText(const char* call) {
  return std::string(call) + " failed with error " + std::to_string(GetLastError());
}

DWORD millisecondsArgument(const Request& request, size_t index, DWORD fallback) {
  if (index >= request.arguments.size()) return fallback;
  return static_cast<DWORD>(std::strtoul(request.arguments[index].c_str(), nullptr, 10));
}

HWND handleArgument(const Request& request, size_t index) {
  if (index >= request.arguments.size()) return nullptr;
  return reinterpret_cast<HWND>(
      static_cast<intptr_t>(std::strtoll(request.arguments[index].c_str(), nullptr, 10)));
}

bool needArguments(const Request& request, size_t count, const char* usage, Reply& reply) {
  if (request.arguments.size() >= count) return true;
  reply.fail(std::string("usage: ") + usage);
  return false;
}

bool needWindow(HWND window, Reply& reply) {
  if (IsWindow(window)) return true;
  reply.fail("no such window");
  return false;
}

// Null, with the reason in the reply, when the program or its main window is not there.
HWND mainWindowOf(const Program& program, Reply& reply) {
  if (!program.started) {
    reply.fail("no program started");
    return nullptr;
  }
  HWND window = findMainWindow(program.process.dwProcessId);
  if (!window) reply.fail("the program has no window of class Zorvi");
  return window;
}

// Arguments: working directory, program path, then the program's own arguments.
void startProgram(Program& program, const Request& request, Reply& reply) {
  if (!needArguments(request, 2, "start <directory> <program> [<argument>...]", reply)) return;
  if (isRunning(program)) return reply.fail("a program is already running");
  forget(program);
  std::wstring directory = toWide(request.arguments[0]);
  std::wstring path = toWide(request.arguments[1]);
  std::wstring commandLine = zorvi::quotedArgument(path);
  for (size_t i = 2; i < request.arguments.size(); ++i)
    commandLine += L" " + zorvi::quotedArgument(toWide(request.arguments[i]));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      directory.c_str(), &startup, &program.process))
    return reply.fail(lastErrorText("CreateProcess"));
  program.started = true;
  reply.json.key("pid").number(program.process.dwProcessId);
}

// Waits for the main window to be shown and the program to wait for input.
void waitForWindow(const Program& program, const Request& request, Reply& reply) {
  if (!program.started) return reply.fail("no program started");
  DWORD start = GetTickCount();
  DWORD limit = millisecondsArgument(request, 0, kDefaultWaitMs);
  HWND window = nullptr;
  while (!(window = findMainWindow(program.process.dwProcessId)) || !IsWindowVisible(window)) {
    if (!isRunning(program))
      return reply.fail("the program ended with exit code " + std::to_string(exitCodeOf(program)) +
                        " before showing its window");
    if (GetTickCount() - start >= limit) return reply.fail("time-out waiting for the window");
    Sleep(kPollMs);
  }
  DWORD spent = GetTickCount() - start;
  WaitForInputIdle(program.process.hProcess, spent < limit ? limit - spent : 0);
  RECT rect{}, client{};
  GetWindowRect(window, &rect);
  GetClientRect(window, &client);
  reply.json.key("hwnd").number(reinterpret_cast<intptr_t>(window));
  reply.json.key("caption").string(toUtf8(windowText(window)));
  reply.json.key("rect");
  writeRect(reply.json, rect);
  reply.json.key("client");
  writeRect(reply.json, client);
}

// The main window's children, one of which is the question panel: looked up once the window shows
// (the panels are made before), so that each look at them costs the program being timed next to
// nothing.
std::vector<HWND> childrenOf(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// Whether one of them (the question panel) says that its every control is made.
bool panelComplete(const std::vector<HWND>& children) {
  for (HWND child : children)
    if (GetPropA(child, kPanelCompleteProperty)) return true;
  return false;
}

void waitForPanel(const Program& program, const Request& request, Reply& reply) {
  if (!program.started) return reply.fail("no program started");
  DWORD start = GetTickCount();
  DWORD limit = millisecondsArgument(request, 0, kDefaultWaitMs);
  std::vector<HWND> children;
  for (;;) {
    if (children.empty()) {
      HWND window = findMainWindow(program.process.dwProcessId);
      if (window && IsWindowVisible(window)) children = childrenOf(window);
    }
    if (panelComplete(children)) return;
    if (!isRunning(program))
      return reply.fail("the program ended with exit code " + std::to_string(exitCodeOf(program)) +
                        " before its panel was complete");
    if (GetTickCount() - start >= limit) return reply.fail("time-out waiting for the panel's last row");
    Sleep(kPanelPollMs);
  }
}

// Every control under the main window, or those with the given identifier, in Z order.
void listControls(const Program& program, const Request& request, Reply& reply) {
  HWND window = mainWindowOf(program, reply);
  if (!window) return;
  bool all = request.arguments.empty();
  int id = all ? 0 : std::atoi(request.arguments[0].c_str());
  reply.json.key("controls").beginArray();
  for (HWND control : descendants(window))
    if (all || GetDlgCtrlID(control) == id) writeControl(reply.json, control);
  reply.json.endArray();
}

// BM_CLICK, waiting for the program to have handled it, at most the given time; 0 posts it.
void clickButton(const Request& request, Reply& reply) {
  if (!needArguments(request, 1, "click <hwnd> [<wait>]", reply)) return;
  HWND button = handleArgument(request, 0);
  if (!needWindow(button, reply)) return;
  DWORD wait = millisecondsArgument(request, 1, kDefaultWaitMs);
  bool done = false;
  if (wait == 0) {
    PostMessageW(button, BM_CLICK, 0, 0);
  } else {
    DWORD_PTR result = 0;
    done = SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, wait, &result) != 0;
  }
  reply.json.key("done").flag(done);
}

void setText(const Request& request, Reply& reply) {
  if (!needArguments(request, 2, "settext <hwnd> <text>", reply)) return;
  HWND control = handleArgument(request, 0);
  if (!needWindow(control, reply)) return;
  std::wstring text = toWide(request.arguments[1]);
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                           SMTO_NORMAL, kDefaultWaitMs, &result))
    reply.fail(lastErrorText("WM_SETTEXT"));
}

void reportFocus(const Program& program, Reply& reply) {
  HWND window = mainWindowOf(program, reply);
  if (!window) return;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
    return reply.fail(lastErrorText("GetGUIThreadInfo"));
  reply.json.key("active").number(reinterpret_cast<intptr_t>(info.hwndActive));
  reply.json.key("foreground").number(reinterpret_cast<intptr_t>(GetForegroundWindow()));
  reply.json.key("focus");
  if (info.hwndFocus)
    writeControl(reply.json, info.hwndFocus);
  else
    reply.json.null();
}

// Borrows the program's input state for a moment, since SetFocus acts on the caller's own.
void setFocus(const Request& request, Reply& reply) {
  if (!needArguments(request, 1, "setfocus <hwnd>", reply)) return;
  HWND control = handleArgument(request, 0);
  if (!needWindow(control, reply)) return;
  DWORD self = GetCurrentThreadId();
  DWORD target = GetWindowThreadProcessId(control, nullptr);
  if (!AttachThreadInput(self, target, TRUE)) return reply.fail(lastErrorText("AttachThreadInput"));
  bool moved = SetFocus(control) != nullptr || GetFocus() == control;
  AttachThreadInput(self, target, FALSE);
  if (!moved) reply.fail(lastErrorText("SetFocus"));
}

// A box can be visible before its texts are set; the round trip waits for its modal loop.
void listMessageBoxes(const Program& program, Reply& reply) {
  if (!program.started) return reply.fail("no program started");
  reply.json.key("boxes").beginArray();
  for (HWND box : messageBoxes(program.process.dwProcessId)) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(box, WM_NULL, 0, 0, SMTO_NORMAL, kDefaultWaitMs, &result);
    writeMessageBox(reply.json, box);
  }
  reply.json.endArray();
}

// Arguments: box, then the button's identifier (default IDOK). Returns once the box is gone.
void dismissMessageBox(const Request& request, Reply& reply) {
  if (!needArguments(request, 1, "dismiss <hwnd> [<button id>]", reply)) return;
  HWND box = handleArgument(request, 0);
  if (!needWindow(box, reply)) return;
  int buttonId = request.arguments.size() > 1 ? std::atoi(request.arguments[1].c_str()) : IDOK;
  HWND button = GetDlgItem(box, buttonId);
  if (!button) return reply.fail("the box has no button " + std::to_string(buttonId));
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  PostMessageW(box, WM_NULL, 0, 0);
  DWORD start = GetTickCount();
  while (IsWindow(box)) {
    if (GetTickCount() - start >= kDismissWaitMs) return reply.fail("the box is still there");
    Sleep(kPollMs);
  }
}

void closeMainWindow(const Program& program, Reply& reply) {
  HWND window = mainWindowOf(program, reply);
  if (window && !PostMessageW(window, WM_CLOSE, 0, 0)) reply.fail(lastErrorText("PostMessage"));
}

void sendSysCommand(const Program& program, const Request& request, Reply& reply) {
  if (!needArguments(request, 1, "syscommand <command> [<wait>]", reply)) return;
  HWND window = mainWindowOf(program, reply);
  if (!window) return;
  WPARAM command = static_cast<WPARAM>(std::strtoul(request.arguments[0].c_str(), nullptr, 10));
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, WM_SYSCOMMAND, command, 0, SMTO_NORMAL,
                           millisecondsArgument(request, 1, kDefaultWaitMs), &result))
    reply.fail("the program did not handle the command in time");
}

// A message round trip: the program has handled everything sent to it before.
void syncWithProgram(const Program& program, Reply& reply) {
  HWND window = mainWindowOf(program, reply);
  DWORD_PTR result = 0;
  if (window && !SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kDefaultWaitMs, &result))
    reply.fail("the program does not answer");
}

void waitForExit(const Program& program, const Request& request, Reply& reply) {
  if (!program.started) return reply.fail("no program started");
  DWORD limit = millisecondsArgument(request, 0, kDefaultWaitMs);
  if (WaitForSingleObject(program.process.hProcess, limit) != WAIT_OBJECT_0)
    return reply.fail("time-out waiting for the program to end");
  reply.json.key("exit_code").number(exitCodeOf(program));
}

void killProgram(const Program& program, Reply& reply) {
  if (!program.started) return reply.fail("no program started");
  if (isRunning(program)) TerminateProcess(program.process.hProcess, 1);
  if (WaitForSingleObject(program.process.hProcess, kDefaultWaitMs) != WAIT_OBJECT_0)
    return reply.fail("the program does not end");
  reply.json.key("exit_code").number(exitCodeOf(program));
}

void handle(Program& program, const Request& request, Reply& reply) {
  const std::string& verb = request.verb;
  if (verb == "start") return startProgram(program, request, reply);
  if (verb == "wait-window") return waitForWindow(program, request, reply);
  if (verb == "wait-panel") return waitForPanel(program, request, reply);
  if (verb == "controls") return listControls(program, request, reply);
  if (verb == "click") return clickButton(request, reply);
  if (verb == "settext") return setText(request, reply);
  if (verb == "focus") return reportFocus(program, reply);
  if (verb == "setfocus") return setFocus(request, reply);
  if (verb == "boxes") return listMessageBoxes(program, reply);
  if (verb == "dismiss") return dismissMessageBox(request, reply);
  if (verb == "close") return closeMainWindow(program, reply);
  if (verb == "syscommand") return sendSysCommand(program, request, reply);
  if (verb == "sync") return syncWithProgram(program, reply);
  if (verb == "wait-exit") return waitForExit(program, request, reply);
  if (verb == "kill") return killProgram(program, reply);
  reply.fail("unknown command '" + verb + "'");
}

// A line of any length, without its end-of-line characters; false at the end of the input.
bool readLine(std::string& line) {
  line.clear();
  char chunk[4096];
  while (std::fgets(chunk, sizeof chunk, stdin)) {
    line += chunk;
    if (line.back() == '\n') break;
  }
  if (line.empty()) return false;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return true;
}

void send(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string answer(Program& program, const std::string& line) {
  Request request;
  Reply reply;
  std::string parseError;
  if (!parseRequest(line, request, parseError))
    reply.fail(parseError);
  else
    handle(program, request, reply);
  if (reply.error.empty()) return reply.json.endObject().text();
  JsonWriter failure;
  failure.beginObject().key("ok").flag(false).key("error").string(reply.error).endObject();
  return failure.text();
}

}  // namespace

}  // namespace zorvi

// Ends at "quit" or at the end of its input; a program still running then is killed, so that a
// test that stopped half-way leaves nothing behind.
int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  zorvi::Program program;
  std::string line;
  while (zorvi::readLine(line)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (line == "quit") break;
    zorvi::send(zorvi::answer(program, line));
  }
  if (zorvi::isRunning(program)) TerminateProcess(program.process.hProcess, 1);
  zorvi::forget(program);
  return 0;
}
