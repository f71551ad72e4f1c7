/*
 * Implements the platform functions with POSIX calls: fork and exec for programs, signals for
 * interruptions, open and write for new files. The player is waited for without a limit, while a
 * converter is polled so that a deadline or a noted signal can end it. The signal handler and the
 * polling loop share one flag, which is never cleared here, so after an interruption no further
 * converter starts.
 */
#include "authoring/cli/tool_platform.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace zorvi {

namespace {

// $WINE names another Wine, as Wine's own tools allow.
const char* wineProgram() {
  const char* wine = std::getenv("WINE");
  return wine != nullptr && *wine != '\0' ? wine : "wine";
}

// Waits again when a signal cuts the wait short. The result is the exit code, or -1 when the child
// was killed by a signal or cannot be waited for.
int waitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A handler may safely set just this type of variable; volatile makes the polling loop read it
// afresh.
volatile sig_atomic_t noted = 0;
constexpr int kDeferredSignals[] = {SIGINT, SIGTERM, SIGHUP};
// One slot for each entry of kDeferredSignals, in the same order; a signal added there needs a
// slot here.
struct sigaction savedActions[3];

void noteInterrupt(int) { noted = 1; }

// The soft and hard limits are equal, so an unprivileged converter cannot raise its own bound.
void limit(int resource, uint64_t value) {
  const rlimit bound{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
  setrlimit(resource, &bound);
}

}  // namespace

Language userLanguage() { return languageFromEnvironment().value_or(Language::kEnglish); }

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  // Skips the program's name: an argc of 3 gives two strings.
  return std::vector<std::string>(argv + 1, argv + argc);
}

void useUtf8Console() {}

bool ownsItsConsole() { return false; }

void waitForKey(std::ostream&) {}

bool canShowWindows(std::string& why) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') return true;
  why = tr("there is no display to show the quiz on (DISPLAY is not set): run zorvi play from a desktop "
           "session, or start a virtual display first, for example\n"
           "  Xvfb :1 -screen 0 1280x900x24 &  export DISPLAY=:1");
  return false;
}

NewFileResult writeNewFile(const std::string& path, const uint8_t* bytes, size_t size) {
  // O_EXCL fails on any name that exists, a dangling link included.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (file < 0) return errno == EEXIST ? NewFileResult::kExists : NewFileResult::kFailed;
  size_t written = 0;
  while (written < size) {
    // write may take less than it was offered: if 4 of 10 bytes go through, the next turn offers
    // the 6 from offset 4. With a size of 0 the loop is skipped and an empty file counts as
    // written.
    const ssize_t count = write(file, bytes + written, size - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<size_t>(count);
  }
  // Some file systems report a failed write only at close, so its result counts too.
  const bool closed = close(file) == 0;
  if (written == size && closed) return NewFileResult::kWritten;
  unlink(path.c_str());
  return NewFileResult::kFailed;
}

bool runPlayer(const std::string& program, const std::string& folder, int& exitCode, std::string& error) {
  const pid_t child = fork();
  if (child < 0) {
    error = tr("cannot start Wine");
    return false;
  }
  if (child == 0) {
    // Wine would otherwise offer to install Mono and Gecko, which the player does not need.
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    // The 0 keeps a WINEDEBUG the user has set; the override above, with 1, replaces any earlier
    // value.
    setenv("WINEDEBUG", "-all", 0);
    if (chdir(folder.c_str()) == 0) execlp(wineProgram(), wineProgram(), program.c_str(), static_cast<char*>(nullptr));
    // _exit skips the exit handlers and stream buffers inherited from the parent, whose pending
    // output would otherwise appear twice.
    _exit(kToolMissing);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      error = tr("lost track of Wine");
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kToolMissing) {
    error = tr("cannot run {}: install Wine (on Debian: apt-get install wine64), or copy the .exe to a Windows "
               "computer",
               wineProgram());
    return false;
  }
  // A player killed by a signal still counts as having run: the result is true, with -1 as its
  // exit code.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

void deferInterrupts() {
  struct sigaction action {};
  action.sa_handler = noteInterrupt;
  sigemptyset(&action.sa_mask);
  // The previous actions are kept for restoreInterrupts. A second call before restoring would save
  // noteInterrupt itself over them.
  for (size_t i = 0; i < std::size(kDeferredSignals); ++i) sigaction(kDeferredSignals[i], &action, &savedActions[i]);
}

void restoreInterrupts() {
  for (size_t i = 0; i < std::size(kDeferredSignals); ++i) sigaction(kDeferredSignals[i], &savedActions[i], nullptr);
}

bool interrupted() { return noted != 0; }

int runToolWithin(const std::vector<std::string>& arguments, const ToolLimits& limits) {
  if (interrupted()) return -1;
  std::vector<char*> argv;
  // The pointers lead into the strings of arguments, which outlive the exec; execvp does not
  // change them, hence the const_cast.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // A group of its own, which a stop ends whole; the terminal's Ctrl-C reaches zorvi only.
    setpgid(0, 0);
    limit(RLIMIT_AS, limits.memoryBytes);
    limit(RLIMIT_FSIZE, limits.fileBytes);
    const int quiet = open("/dev/null", O_RDWR);
    if (quiet >= 0) {
      // Reading from /dev/null gives end of file at once, so a converter that asks a question
      // cannot wait on the terminal.
      dup2(quiet, STDIN_FILENO);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    execvp(argv[0], argv.data());
    _exit(kToolMissing);
  }
  // Parent and child both set the group, because either may run first and the kill below needs the
  // group to exist. This call fails harmlessly if the child has already set it and gone on to
  // exec.
  setpgid(child, child);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
  int status = 0;
  for (;;) {
    // WNOHANG gives 0 while the converter still runs, which falls through to the checks below.
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) return -1;
    if (interrupted() || std::chrono::steady_clock::now() > deadline) {
      // The minus sign addresses the whole process group, helpers of the converter included. The
      // wait that follows reaps the child, so no zombie stays behind.
      kill(-child, SIGKILL);
      waitFor(child);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runTool(const std::vector<std::string>& arguments) { return runToolWithin(arguments, kConverterLimits); }

}  // namespace zorvi
