/*
 * Implements the platform functions with the Win32 API, converting UTF-8 to UTF-16 wherever a
 * path, an argument or console text crosses over. Console output passes through a stream buffer
 * that holds text until a line ends or the stream is flushed. Converters run inside a job object
 * whose closing ends them, and a polling loop watches for their end, the deadline and a flag set
 * by the console's control handler.
 */
#include "authoring/cli/tool_platform.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <streambuf>

#include "authoring/cli/quoted_argument.h"

namespace zorvi {

namespace {

// What zorvi writes to a console, as UTF-16 through WriteConsoleW: the console shows every
// character whatever its code page, where UTF-8 bytes written as they are would show as 'Ã©'.
// Output redirected to a file or a pipe stays UTF-8.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  // The end-of-file value adds nothing, and not_eof turns it into another value so that the stream
  // does not take it for a failure.
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_ += static_cast<char>(c);
    if (c == '\n') sync();
    return traits_type::not_eof(c);
  }

  // Text without a newline waits in pending_ until one comes or the stream is flushed, which saves
  // a console call for each small piece.
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<size_t>(count));
    if (pending_.find('\n') != std::string::npos) sync();
    return count;
  }

  // Writes what is pending up to its last whole UTF-8 character.
  int sync() override {
    size_t whole = pending_.size();
    // Steps back over continuation bytes to the lead byte of the last character, then compares the
    // length it announces with the bytes there are. For "caf" followed by a lone C3, the lead
    // announces 2 bytes but 1 is there, so whole drops from 4 to 3 and C3 waits for the next
    // write. Once A9 follows, both bytes go out as é.
    size_t last = whole;
    while (last > 0 && whole - last < 4 && (static_cast<uint8_t>(pending_[last - 1]) & 0xC0) == 0x80) --last;
    if (last > 0) {
      const uint8_t lead = static_cast<uint8_t>(pending_[--last]);
      const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (whole - last < length) whole = last;
    }
    if (whole == 0) return 0;
    const int size = static_cast<int>(whole);
    // The first call only measures how many UTF-16 units are needed, and the second fills them in.
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, pending_.data(), size, nullptr, 0)), L' ');
    MultiByteToWideChar(CP_UTF8, 0, pending_.data(), size, wide.data(), static_cast<int>(wide.size()));
    DWORD written = 0;
    WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    // Bytes of an unfinished character stay at the front, where the next write completes them.
    pending_.erase(0, whole);
    return 0;
  }

 private:
  HANDLE console_;
  std::string pending_;
};

// Gives `stream` a ConsoleBuffer when the standard handle `which` is a console. The buffer is never
// destroyed: the stream flushes into it until the very end of the program.
void writeAsUtf16(std::ostream& stream, DWORD which) {
  const HANDLE console = GetStdHandle(which);
  DWORD mode = 0;
  // GetConsoleMode fails for a file or a pipe, which then keeps its own buffer; the mode itself is
  // not used.
  if (GetConsoleMode(console, &mode)) stream.rdbuf(new ConsoleBuffer(console));
}

}  // namespace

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
  // Starts at 1 to skip the program's name. If Windows could not split the line, wide is null and
  // the list stays empty.
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(std::filesystem::path(wide[i]).u8string());
  // CommandLineToArgvW gives one block for the array and its strings, so a single LocalFree
  // releases both.
  LocalFree(wide);
  return arguments;
}

void useUtf8Console() {
  writeAsUtf16(std::cout, STD_OUTPUT_HANDLE);
  writeAsUtf16(std::cerr, STD_ERROR_HANDLE);
}

bool ownsItsConsole() {
  DWORD processes[2];
  // The call returns how many processes share the console, even when they exceed the array. A
  // count of 1 is zorvi alone; a command prompt makes it at least 2, and no console at all gives
  // 0.
  return GetConsoleProcessList(processes, 2) == 1;
}

void waitForKey(std::ostream& out) {
  out << tr("\nPress a key to close this window.\n") << std::flush;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  // Input that is not a console has no key events, so one byte or the end of the input stands for
  // the key.
  if (!GetConsoleMode(input, &mode)) {
    char byte = 0;
    DWORD read = 0;
    ReadFile(input, &byte, 1, &read, nullptr);
    return;
  }
  // Drops keys typed while the command ran, which would otherwise close the window before its text
  // is read.
  FlushConsoleInputBuffer(input);
  INPUT_RECORD record{};
  DWORD read = 0;
  while (ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
    // Releases of keys, mouse moves and focus changes arrive as records too and are passed over.
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

bool canShowWindows(std::string&) { return true; }

NewFileResult writeNewFile(const std::string& path, const uint8_t* bytes, size_t size) {
  const std::wstring name = std::filesystem::u8path(path).wstring();
  // CREATE_NEW fails on any name that exists; a reparse point standing there is never followed.
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Read at once, since a later Windows call may overwrite the error.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFileResult::kExists
                                                                       : NewFileResult::kFailed;
  }
  size_t written = 0;
  while (written < size) {
    // WriteFile takes a 32-bit count, so large files go in pieces of at most 1 GiB: 2.5 GiB takes
    // writes of 1, 1 and 0.5.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - written, 1 << 30));
    DWORD count = 0;
    if (!WriteFile(file, bytes + written, chunk, &count, nullptr) || count == 0) break;
    written += count;
  }
  // The file was opened without sharing, so it must be closed before DeleteFileW can remove it.
  const bool closed = CloseHandle(file) != 0;
  if (written == size && closed) return NewFileResult::kWritten;
  DeleteFileW(name.c_str());
  return NewFileResult::kFailed;
}

bool runPlayer(const std::string& program, const std::string& folder, int& exitCode, std::string& error) {
  const std::wstring path = std::filesystem::u8path(program).wstring();
  const std::wstring directory = std::filesystem::u8path(folder).wstring();
  // The quotes keep a path with spaces together as one argument. The string is not const because
  // CreateProcessW may write into it.
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(),
                      &startup, &process)) {
    error = tr("cannot start the quiz program (Windows error {})", static_cast<unsigned long>(GetLastError()));
    return false;
  }
  // The thread's handle is not needed, but the process's must stay open until its exit code is
  // read.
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

// Windows calls this on a thread of its own, hence the interlocked write. TRUE says the event is
// handled, so the default handler, which ends the process, does not run.
BOOL WINAPI noteInterrupt(DWORD) {
  InterlockedExchange(&noted, 1);
  return TRUE;
}

// A job that ends the converter and all it started once closed, within the memory limit.
HANDLE limitingJob(const ToolLimits& limits) {
  // The caller owns the handle and must keep it open while the converter runs, since closing it
  // ends the processes in the job. The memory limit holds for each process, not for their sum.
  // Null means the job could not be made or limited.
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
    // Windows passes one command line rather than a list, so each argument is quoted on its own
    // before the spaces join them.
    commandLine += quotedArgument(std::filesystem::u8path(argument).wstring());
  }
  const HANDLE job = limitingJob(limits);
  if (job == nullptr) return -1;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Starting suspended lets the converter join the job before its first instruction; otherwise it
  // could start helpers outside the job. With no application name given, Windows searches the PATH
  // for the first word.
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
  // The cast comes before the multiplication, which is therefore done in 64 bits: 900 seconds
  // become 900000 ms.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limits.seconds) * 1000;
  bool ended = false;
  while (limited && !interrupted() && GetTickCount64() < deadline) {
    // Waiting in steps of 20 ms lets an interruption or the deadline be noticed soon after it
    // comes.
    if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) {
      ended = true;
      break;
    }
  }
  DWORD code = 0;
  // The exit code means something only if the process ended by itself; a deadline, an interruption
  // or a failed job assignment leaves ended false and gives -1.
  if (ended) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(job);  // ends whatever is left of it
  return ended ? static_cast<int>(code) : -1;
}

int runTool(const std::vector<std::string>& arguments) { return runToolWithin(arguments, kConverterLimits); }

}  // namespace zorvi
