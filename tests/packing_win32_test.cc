// Packing on Win32: within a whole run, and with a log that the mailer holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "driver/run.h"
#include "housekeeping/pack_log.h"
#include "support/capturing_console.h"
#include "support/run_capture.h"
#include "support/standin.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// Today is 15 March 2026 (testing::FixedNow); seven days kept: cut-off 08/03.
const std::string kOldDays = "05/03 10:00:00 Listening\r\n08/03 23:59:00 Listening\r\n";
const std::string kRecentDays = "09/03 00:00:01 Listening\r\n15/03 10:00:05 Listening\r\n";

// A packing directory written with its trailing backslash, as sysops do.
TEST(Win32Packing, TheArchiverGetsOneBackslashBeforeTheArchiveAndTheCutOffFile) {
  testing::ScopedTempDir dir;
  testing::InstallStandIn(".", "packer");
  testing::WriteFile("quorvane.cfg", "PackDay 7\nPackLog old\\\n@RAR \"packer args=args.txt store\"\n");
  testing::WriteFile("t.log", kOldDays + kRecentDays);
  CapturingConsole console;
  Env env;
  env.console = &console;
  env.now = testing::FixedNow();
  env.runProgram = RunProgram;
  EXPECT_EQ(kExitCompleted, quorvane::Run({"t.log", "/d=15.03"}, env));
  const std::vector<std::string> argv = testing::RecordedArguments("args.txt");
  ASSERT_EQ(5u, argv.size()) << testing::ReadFile("args.txt");
  EXPECT_EQ("old\\logpack.rar", argv[3]);
  EXPECT_EQ("old\\05030803.26", argv[4]);
  EXPECT_EQ(kOldDays, testing::ReadFile("old/logpack.rar"));
  EXPECT_EQ(kRecentDays, testing::ReadFile("t.log"));
}

// The mailer keeps its log open without sharing its deletion: the log
// cannot be replaced, so the archiver must not store days the log keeps.
TEST(Win32Packing, ALogThatCannotBeReplacedIsNotHandedToTheArchiver) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kOldDays + kRecentDays);
  const HANDLE mailer = ::CreateFileW(L"t-mail.log", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, mailer);
  testing::InstallStandIn(".", "packer");
  PackRequest request;
  request.logName = "t-mail.log";
  request.packLogDir = "arc";
  request.packDay = 7;
  request.todayText = testing::FixedNow().calendarText;
  request.archiverCommand = "packer store";
  request.archiverKind = ArchiverKind::kZip;
  int calls = 0;
  const ProgramRunner run = [&](const std::string& path, const std::vector<std::string>& argv) {
    ++calls;
    return RunProgram(path, argv);
  };
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(request, console, run));
  ::CloseHandle(mailer);
  // The message, and the system's reason on a line of its own.
  const std::string message =
      "Packing log process...\n! Pack you log from 05/03 to 08/03 with ZIP.\n"
      "Error: Unable to replace log, it is left unchanged!!!\n  t-mail.log: ";
  EXPECT_EQ(message, console.out.substr(0, message.size()));
  EXPECT_GT(console.out.size(), message.size() + 1) << console.out;
  EXPECT_EQ(0, calls);
  EXPECT_FALSE(testing::FileExists("arc/logpack.zip"));
  EXPECT_EQ(kOldDays + kRecentDays, testing::ReadFile("t-mail.log"));
  EXPECT_EQ(kOldDays, testing::ReadFile("arc/05030803.26"));
  EXPECT_EQ(kRecentDays, testing::ReadFile("newlog.tmp"));
}

}  // namespace
}  // namespace quorvane
