#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/console_keys.h"
#include "platform/cp866_utf16.h"

namespace quorvane {
namespace {

bool IsConsoleHandle(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode) != 0;
}

HANDLE OpenConsoleDevice(const wchar_t* name) {
  return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
}

// Converted to UTF-16 and written as characters, the text shows right under
// any console code page, and no global console setting is changed.
void WriteCharacters(HANDLE console, std::string_view cp866) {
  const std::u16string wide = Cp866ToUtf16(cp866);
  const wchar_t* data = reinterpret_cast<const wchar_t*>(wide.data());
  DWORD left = static_cast<DWORD>(wide.size());
  while (left > 0) {
    DWORD written = 0;
    if (!::WriteConsoleW(console, data, left, &written, nullptr) || written == 0) return;
    data += written;
    left -= written;
  }
}

// Standard output in the C runtime's text mode when redirected (raw CP866
// bytes, each LF as CR LF); written as characters when it is the console.
class Win32Console : public Console {
 public:
  Win32Console() {
    stdoutIsConsole_ = IsConsoleHandle(::GetStdHandle(STD_OUTPUT_HANDLE));
    direct_ = OpenConsoleDevice(L"CONOUT$");
    if (!IsConsoleHandle(direct_)) Drop(&direct_);
  }
  ~Win32Console() override {
    std::fflush(stdout);
    Drop(&direct_);
  }

  void Out(std::string_view cp866) override {
    if (stdoutIsConsole_) {
      WriteCharacters(::GetStdHandle(STD_OUTPUT_HANDLE), cp866);
      return;
    }
    std::fwrite(cp866.data(), 1, cp866.size(), stdout);
  }

  void Direct(std::string_view cp866) override {
    if (direct_ == INVALID_HANDLE_VALUE) return;
    std::fflush(stdout);
    WriteCharacters(direct_, cp866);
  }

  // Read from the console itself, so that it waits there even when standard
  // input is redirected.
  void WaitKey() override {
    HANDLE input = OpenConsoleDevice(L"CONIN$");
    if (!IsConsoleHandle(input)) {
      Drop(&input);
      return;
    }
    std::fflush(stdout);
    for (;;) {
      INPUT_RECORD record{};
      DWORD read = 0;
      if (!::ReadConsoleInputW(input, &record, 1, &read) || read == 0) break;
      if (record.EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      if (KeyEndsWait({key.bKeyDown != FALSE, static_cast<char16_t>(key.uChar.UnicodeChar), key.wVirtualKeyCode}))
        break;
    }
    Drop(&input);
  }

  void Flush() override { std::fflush(stdout); }

 private:
  static void Drop(HANDLE* handle) {
    if (*handle != INVALID_HANDLE_VALUE && *handle != nullptr) ::CloseHandle(*handle);
    *handle = INVALID_HANDLE_VALUE;
  }

  bool stdoutIsConsole_ = false;
  HANDLE direct_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<Console> MakeSystemConsole() { return std::make_unique<Win32Console>(); }

}  // namespace quorvane
