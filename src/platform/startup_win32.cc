#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "platform/cp866_utf16.h"
#include "platform/startup.h"

namespace quorvane {
namespace {

// As names: a log or a directory on PATH whose name holds a letter that
// CP866 lacks still opens.
std::string Cp866Of(const wchar_t* wide) {
  return Utf16ToCp866Name(std::u16string_view(reinterpret_cast<const char16_t*>(wide)));
}

}  // namespace

// The narrow argv holds the arguments in the ANSI code page; the wide
// command line holds what was typed.
std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(Cp866Of(wide[i]));
  ::LocalFree(wide);
  return args;
}

std::string EnvironmentVariable(const char* name) {
  const std::u16string wideName(name, name + std::char_traits<char>::length(name));
  const wchar_t* wname = reinterpret_cast<const wchar_t*>(wideName.c_str());
  const DWORD size = ::GetEnvironmentVariableW(wname, nullptr, 0);
  if (size == 0) return "";
  std::wstring value(size, L'\0');
  const DWORD got = ::GetEnvironmentVariableW(wname, value.data(), size);
  if (got == 0 || got >= size) return "";
  value.resize(got);
  return Cp866Of(value.c_str());
}

}  // namespace quorvane
