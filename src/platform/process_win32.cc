#include <windows.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/cp866_utf16.h"
#include "platform/native_path.h"
#include "platform/process.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Tried in this order when the name has no extension of its own.
constexpr const char* kProgramExtensions[] = {".com", ".exe", ".bat", ".cmd"};

// A status from this value up is an exception code (0xC0000005 and the
// like): the program was killed rather than ending by itself.
constexpr DWORD kFirstExceptionCode = 0xC0000000;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithCaseBlind(const std::string& text, const char* suffix) {
  const std::size_t n = std::char_traits<char>::length(suffix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (Lower(text[text.size() - n + i]) != suffix[i]) return false;
  return true;
}

bool HasProgramExtension(const std::string& path) {
  for (const char* extension : kProgramExtensions)
    if (EndsWithCaseBlind(path, extension)) return true;
  return false;
}

bool IsBatchFile(const std::string& path) { return EndsWithCaseBlind(path, ".bat") || EndsWithCaseBlind(path, ".cmd"); }

// The last component's extension; a dot in a directory name does not count.
bool HasExtension(const std::string& name) {
  const std::size_t separator = name.find_last_of("\\/:");
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && (separator == std::string::npos || dot > separator);
}

bool IsAbsolute(const std::string& name) {
  return (!name.empty() && (name[0] == '\\' || name[0] == '/')) ||
         (name.size() >= 3 && name[1] == ':' && (name[2] == '\\' || name[2] == '/'));
}

bool IsRunnableFile(const std::string& path) {
  std::error_code ec;
  return HasProgramExtension(path) && fs::is_regular_file(NativePath(path), ec);
}

std::string AbsoluteNormal(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(NativePath(path), ec);
  if (ec) return "";
  return Cp866Name(absolute.lexically_normal());
}

std::string Joined(const std::string& directory, const std::string& name) {
  const char last = directory.back();
  return last == '\\' || last == '/' || last == ':' ? directory + name : directory + "\\" + name;
}

// The places a program is looked for: the name as written (relative to
// the current directory), then each directory of PATH in order.
std::vector<std::string> SearchPlaces(const std::string& name, const std::string& pathVariable) {
  std::vector<std::string> places{name};
  if (IsAbsolute(name)) return places;
  std::size_t start = 0;
  for (;;) {
    const std::size_t semicolon = pathVariable.find(';', start);
    std::string directory =
        pathVariable.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start);
    if (directory.size() >= 2 && directory.front() == '"' && directory.back() == '"')
      directory = directory.substr(1, directory.size() - 2);
    if (!directory.empty()) places.push_back(Joined(directory, name));
    if (semicolon == std::string::npos) break;
    start = semicolon + 1;
  }
  return places;
}

// One argument as the C runtime splits a command line: quoted when it is
// empty or holds a blank or a quote; a quote and the backslashes before it
// escaped; backslashes before the closing quote doubled.
void AppendQuoted(const std::string& arg, std::string& line) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    line += arg;
    return;
  }
  line.push_back('"');
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"')
      line.append(backslashes * 2 + 1, '\\');
    else
      line.append(backslashes, '\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(backslashes * 2, '\\');
  line.push_back('"');
}

// Characters that cmd.exe gives a meaning of its own even inside quotes.
bool SafeForCommandInterpreter(const std::string& arg) { return arg.find_first_of("%^&|<>\"!") == std::string::npos; }

std::wstring CommandInterpreter() {
  wchar_t directory[MAX_PATH];
  const UINT n = ::GetSystemDirectoryW(directory, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return L"";
  return std::wstring(directory, n) + L"\\cmd.exe";
}

void LetChildInherit(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  if (handle != INVALID_HANDLE_VALUE && handle != nullptr)
    ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
}

}  // namespace

std::string FindProgram(const std::string& name, const std::string& pathVariable) {
  if (name.empty()) return "";
  const std::vector<std::string> places = SearchPlaces(name, pathVariable);
  for (const std::string& place : places)
    if (IsRunnableFile(place)) return AbsoluteNormal(place);
  if (HasExtension(name)) return "";
  // As the command interpreter does: each place with every extension in
  // turn, so that the current directory still comes first.
  for (const std::string& place : places) {
    for (const char* extension : kProgramExtensions)
      if (IsRunnableFile(place + extension)) return AbsoluteNormal(place + extension);
  }
  return "";
}

int RunProgram(const std::string& path, const std::vector<std::string>& argv) {
  if (path.empty()) return kProgramNotStarted;
  std::string line;
  std::wstring application = NativePath(path).wstring();
  if (IsBatchFile(path)) {
    // A batch file runs in cmd.exe, which would read its own meaning into
    // some characters whatever the quoting: such an argument is refused.
    if (!SafeForCommandInterpreter(path)) return kProgramNotStarted;
    for (const std::string& arg : argv)
      if (!SafeForCommandInterpreter(arg)) return kProgramNotStarted;
    application = CommandInterpreter();
    if (application.empty()) return kProgramNotStarted;
    line = "cmd.exe /d /s /c \"";
    AppendQuoted(path, line);
    for (std::size_t i = 1; i < argv.size(); ++i) {
      line.push_back(' ');
      AppendQuoted(argv[i], line);
    }
    line.push_back('"');
  } else {
    for (std::size_t i = 0; i < argv.size(); ++i) {
      if (i > 0) line.push_back(' ');
      AppendQuoted(argv[i], line);
    }
  }
  const std::u16string wideLine = Cp866NameToUtf16(line);
  std::wstring commandLine(wideLine.begin(), wideLine.end());

  LetChildInherit(STD_INPUT_HANDLE);
  LetChildInherit(STD_OUTPUT_HANDLE);
  LetChildInherit(STD_ERROR_HANDLE);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
    return kProgramNotStarted;
  ::CloseHandle(process.hThread);
  DWORD code = 0;
  const bool waited = ::WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                      ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  if (!waited) return kProgramNotStarted;
  if (code >= kFirstExceptionCode) return kProgramKilled;
  return code > static_cast<DWORD>(INT_MAX) ? INT_MAX : static_cast<int>(code);
}

}  // namespace quorvane
