// One argument of a Windows command line, quoted so that CommandLineToArgvW and the C runtime
// read it back as it was: its quotes, and the backslashes before them, escaped.
#pragma once

#include <string>

namespace zorvi {

inline std::wstring quotedArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');  // before the closing quote
  return quoted + L"\"";
}

}  // namespace zorvi
