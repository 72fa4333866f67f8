// The real Win32 program, started as a station's scheduler would: no
// console, standard output redirected.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/temp_dir.h"
#include "support/run_capture.h"

namespace quorvane {
namespace {

struct Result {
  DWORD status = 0;
  std::string out;
};

Result RunProgramDetached(const std::wstring& commandLine) {
  Result result;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return result;
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  const HANDLE nul =
      ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  std::wstring line = commandLine;
  const std::string binary = QUORVANE_BINARY;
  const std::wstring application(binary.begin(), binary.end());
  const BOOL started = ::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                                        nullptr, nullptr, &startup, &process);
  ::CloseHandle(writeEnd);
  ::CloseHandle(nul);
  if (started) {
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) result.out.append(buffer, got);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &result.status);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
  }
  ::CloseHandle(readEnd);
  return result;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

// A locale variable means nothing to a Win32 program, even when it is set
// (Wine hands the host's through): redirected output is CP866 as it stands,
// its lines ending in CR LF.
TEST(Win32Binary, RedirectedOutputIsCp866WhateverTheLocaleVariablesSay) {
  testing::ScopedTempDir dir;
  ::SetEnvironmentVariableW(L"LANG", L"ru_RU.UTF-8");
  ::SetEnvironmentVariableW(L"LC_ALL", L"ru_RU.UTF-8");
  const Result run = RunProgramDetached(L"quorvane.exe /?");
  ::SetEnvironmentVariableW(L"LANG", nullptr);
  ::SetEnvironmentVariableW(L"LC_ALL", nullptr);
  EXPECT_EQ(1u, run.status);
  EXPECT_NE(std::string::npos, run.out.find("\r\nT-Mail log`s analyzer V 4.02a WIN95/NT\r\n")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find(WithCrLf(testing::HelpText()))) << run.out;
}

}  // namespace
}  // namespace quorvane
