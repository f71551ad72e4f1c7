// What every zorvi command returns to the shell.
#pragma once

namespace zorvi {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;  // the description, a file it names, or the output cannot be used
constexpr int kExitUsage = 2;     // the command line itself is wrong
constexpr int kExitInterrupted = 130;  // stopped by Ctrl-C, as shells count it, after cleaning up

}  // namespace zorvi
