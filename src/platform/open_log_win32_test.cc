#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "platform/open_log.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// The mailer holding its log without sharing it, the way a program that
// rewrites the log does for a moment.
HANDLE HoldExclusively(const wchar_t* name) {
  return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(Win32OpenLog, WaitsForALogHeldByAnotherProgram) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", "15/03 10:00:00 line\r\n");
  const HANDLE held = HoldExclusively(L"t-mail.log");
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  TextReader probe;
  EXPECT_FALSE(probe.Open("t-mail.log"));
  EXPECT_TRUE(probe.last_open_busy());

  // Well within the attempts' pauses, far beyond attempts in a row.
  std::thread release([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::CloseHandle(held);
  });
  TextReader log;
  const bool opened = OpenLog(log, "t-mail.log");
  release.join();
  EXPECT_TRUE(opened);
}

TEST(Win32OpenLog, AMissingLogIsNotWaitedFor) {
  testing::ScopedTempDir dir;
  TextReader log;
  EXPECT_FALSE(log.Open("missing.log"));
  EXPECT_FALSE(log.last_open_busy());
}

}  // namespace
}  // namespace quorvane
