#include "authoring/cli/tool_platform.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <filesystem>

#include "authoring/cli/quoted_argument.h"

namespace zorvi {

Language userLanguage() {
  // Windows sets none of the four variables; a user who sets one (or Wine, which passes them
  // on) is followed.
  const bool french = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_FRENCH;
  return languageFromEnvironment().value_or(french ? Language::kFrench : Language::kEnglish);
}

std::vector<std::string> commandLineArguments(int, char**) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(std::filesystem::path(wide[i]).u8string());
  LocalFree(wide);
  return arguments;
}

void useUtf8Console() { SetConsoleOutputCP(CP_UTF8); }

bool canShowWindows(std::string&) { return true; }

NewFileResult writeNewFile(const std::string& path, const uint8_t* bytes, size_t size) {
  const std::wstring name = std::filesystem::u8path(path).wstring();
  // CREATE_NEW fails on any name that exists; a reparse point standing there is never followed.
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFileResult::kExists
                                                                       : NewFileResult::kFailed;
  }
  size_t written = 0;
  while (written < size) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - written, 1 << 30));
    DWORD count = 0;
    if (!WriteFile(file, bytes + written, chunk, &count, nullptr) || count == 0) break;
    written += count;
  }
  const bool closed = CloseHandle(file) != 0;
  if (written == size && closed) return NewFileResult::kWritten;
  DeleteFileW(name.c_str());
  return NewFileResult::kFailed;
}

bool runPlayer(const std::string& program, const std::string& folder, int& exitCode, std::string& error) {
  const std::wstring path = std::filesystem::u8path(program).wstring();
  const std::wstring directory = std::filesystem::u8path(folder).wstring();
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(),
                      &startup, &process)) {
    error = tr("cannot start the quiz program (Windows error {})", static_cast<unsigned long>(GetLastError()));
    return false;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  exitCode = static_cast<int>(code);
  return true;
}

namespace {

volatile LONG noted = 0;

BOOL WINAPI noteInterrupt(DWORD) {
  InterlockedExchange(&noted, 1);
  return TRUE;
}

// A job that ends the converter and all it started once closed, within the memory limit.
HANDLE limitingJob(const ToolLimits& limits) {
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION information{};
  information.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  information.ProcessMemoryLimit = static_cast<SIZE_T>(limits.memoryBytes);
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &information, sizeof information)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

}  // namespace

void deferInterrupts() { SetConsoleCtrlHandler(noteInterrupt, TRUE); }

void restoreInterrupts() { SetConsoleCtrlHandler(noteInterrupt, FALSE); }

bool interrupted() { return noted != 0; }

int runToolWithin(const std::vector<std::string>& arguments, const ToolLimits& limits) {
  if (interrupted()) return -1;
  std::wstring commandLine;
  for (const std::string& argument : arguments) {
    if (!commandLine.empty()) commandLine += L' ';
    commandLine += quotedArgument(std::filesystem::u8path(argument).wstring());
  }
  const HANDLE job = limitingJob(limits);
  if (job == nullptr) return -1;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &process)) {
    const DWORD error = GetLastError();
    CloseHandle(job);
    return error == ERROR_FILE_NOT_FOUND ? kToolMissing : -1;
  }
  const bool limited = AssignProcessToJobObject(job, process.hProcess) != 0;
  if (limited) {
    ResumeThread(process.hThread);
  } else {
    TerminateProcess(process.hProcess, 1);  // never started: no converter runs unbounded
  }
  CloseHandle(process.hThread);
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limits.seconds) * 1000;
  bool ended = false;
  while (limited && !interrupted() && GetTickCount64() < deadline) {
    if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) {
      ended = true;
      break;
    }
  }
  DWORD code = 0;
  if (ended) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(job);  // ends whatever is left of it
  return ended ? static_cast<int>(code) : -1;
}

int runTool(const std::vector<std::string>& arguments) { return runToolWithin(arguments, kConverterLimits); }

}  // namespace zorvi
