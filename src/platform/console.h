// The console: standard output for messages, and the direct, unbuffered
// terminal for the progress bar and the phase checklist. Bytes handed in are
// CP866; the system console converts them at the edge where its platform
// shows other characters (a UTF-8 locale, a Win32 console window).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/format.h"

namespace quorvane {

class Console {
 public:
  virtual ~Console() = default;
  // Standard output (buffered).
  virtual void Out(std::string_view cp866) = 0;
  // Straight to the terminal, unbuffered; dropped when there is none.
  virtual void Direct(std::string_view cp866) = 0;
  // Waits for one key, read without echo; returns at once without a terminal.
  virtual void WaitKey() = 0;
  // Flushes standard output (before a child program writes to it).
  virtual void Flush() = 0;
};

// Writes the formatted text to standard output.
template <class... Args>
void Printf(Console& console, FormatFor<Args...> format, Args... args) {
  console.Out(FormatInBuffer(format.format, args...));
}

// The process's console. How console text is shown is its own choice: on
// POSIX by the locale, on Win32 by whether the output is a console.
std::unique_ptr<Console> MakeSystemConsole();

// The POSIX console's rule: whether a locale text such as "ru_RU.UTF-8"
// names the UTF-8 character set (defined by the POSIX variant only).
bool LocaleIsUtf8(std::string_view locale);

}  // namespace quorvane
