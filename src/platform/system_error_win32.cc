/*
 * Keeps a Win32 error code where there is one and errno otherwise, and marks which it was, because
 * the two number their errors differently and need different text sources.
 */
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/cp866_utf16.h"
#include "platform/system_error.h"

namespace quorvane {

SystemError LastSystemError() {
  const DWORD code = ::GetLastError();
  if (code != 0) return {static_cast<int>(code), false};
  return {errno, true};
}

SystemError IsADirectoryError() { return {ERROR_DIRECTORY, false}; }

std::string SystemErrorText(SystemError error) {
  if (error.code == 0) return {};
  if (error.runtime) return std::strerror(error.code);
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(error.code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "system error " + std::to_string(error.code);
  std::u16string utf16(reinterpret_cast<const char16_t*>(text), length);
  ::LocalFree(text);
  // System messages usually end in a full stop and a line end: "Access is denied.\r\n" loses three
  // characters and becomes "Access is denied".
  while (!utf16.empty() &&
         (utf16.back() == u'\r' || utf16.back() == u'\n' || utf16.back() == u' ' || utf16.back() == u'.'))
    utf16.pop_back();
  return Utf16ToCp866(utf16);
}

}  // namespace quorvane
