// A nightly run on a station whose directories the mailer's own user may
// write: what such a user may leave under the run's file names, and odd
// files as inputs, cost no file and hang no run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "support/run_capture.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

using testing::Captured;
using testing::ReadFile;
using testing::RunCaptured;
using testing::ScopedTempDir;
using testing::WriteFile;

const std::string kLog =
    "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ/V34\r\n"
    "15/03 10:00:09 2:5020/52 using T-Mail 2605\r\n"
    "15/03 10:01:10 \xFE 2:5020/52, bytes 1024/2048, time 01:05\r\n";

constexpr uid_t kOtherUser = 65534;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SharedStation, AReportLinkOfAnotherUserIsReplacedNeverFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may plant a link owned by another user";
  for (const char* report : {"logdata.mlx", "conndata.mlx", "filedata.mlx", "logdata.csv", "maxdata.mlx"}) {
    ScopedTempDir dir;
    WriteFile("t.log", kLog);
    WriteFile("secret", "root only\n");
    ::chmod("secret", 0600);
    fs::create_symlink("secret", report);
    ASSERT_EQ(0, ::lchown(report, kOtherUser, kOtherUser));
    const Captured run = RunCaptured({"t.log", "/d=15.03", "+l(-s)", "+a(-s)", "+e", "+b"});
    EXPECT_EQ(kExitCompleted, run.status) << report;
    EXPECT_FALSE(Contains(run.console.out, "Error:")) << report << "\n" << run.console.out;
    EXPECT_EQ("root only\n", ReadFile("secret")) << report;
    EXPECT_FALSE(fs::is_symlink(report)) << report;
    EXPECT_FALSE(Contains(ReadFile(report), "root only")) << report;
  }
}

// The sysop keeps his reports elsewhere and links them in: the link goes
// on working, and an appended report keeps its earlier bytes.
TEST(SharedStation, AReportLinkOfTheUserKeepsWorking) {
  ScopedTempDir dir;
  WriteFile("t.log", kLog);
  fs::create_directory("reports");
  WriteFile("reports/maxdata.mlx", "earlier runs\r\n");
  WriteFile("reports/logdata.mlx", "yesterday\r\n");
  fs::create_symlink("reports/maxdata.mlx", "maxdata.mlx");
  fs::create_symlink("reports/logdata.mlx", "logdata.mlx");
  const Captured run = RunCaptured({"t.log", "/d=15.03", "+b"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_TRUE(fs::is_symlink("maxdata.mlx"));
  EXPECT_TRUE(fs::is_symlink("logdata.mlx"));
  EXPECT_EQ(0u, ReadFile("reports/maxdata.mlx").find("earlier runs\r\n"));
  EXPECT_TRUE(Contains(ReadFile("reports/maxdata.mlx"), "BBS & "));
  EXPECT_FALSE(Contains(ReadFile("reports/logdata.mlx"), "yesterday"));
  EXPECT_TRUE(Contains(ReadFile("reports/logdata.mlx"), "2:5020/52"));
  EXPECT_EQ((std::vector<std::string>{"logdata.mlx", "maxdata.mlx"}), [] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("reports")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }()) << "no temporary file is left";
}

// A pipe without a reader or writer, a device that never ends: each is
// refused or read as empty, and the run ends.
TEST(SharedStation, PipesAndDevicesNeverHangTheRun) {
  const struct {
    const char* name;
    const char* path;  // what is made a pipe, or a link to /dev/zero
    bool device;
    const char* config;
    const char* expected;  // on the console
    int status;
  } cases[] = {
      {"the statistic file, a pipe", "logdata.mlx", false, nullptr, "Error: Unable to write logdata.mlx\n",
       kExitCompleted},
      // Passed over by the counter, as any name taken.
      {"the cut-out file, a pipe", "00002359.000", false, nullptr, "InFile!!!: t.log", kExitCompleted},
      {"the log, /dev/zero", "t.log", true, nullptr, "Error: Unable to open InFile", kExitErrorStop},
      {"the configuration, a pipe", "quorvane.cfg", false, nullptr, "Work without config?! As you want...",
       kExitCompleted},
      {"the configuration, /dev/zero", "quorvane.cfg", true, nullptr, "Work without config?! As you want...",
       kExitCompleted},
      {"the BBS log, a pipe", "bbs.log", false, "BBSType MAX\nBBSLog bbs.log\n", "InFile!!!: t.log", kExitCompleted},
      {"the BBS log, /dev/zero", "bbs.log", true, "BBSType MAX\nBBSLog bbs.log\n", "InFile!!!: t.log", kExitCompleted},
  };
  for (const auto& c : cases) {
    if (c.device && !fs::is_character_file("/dev/zero")) continue;
    ScopedTempDir dir;
    if (c.config != nullptr) WriteFile("quorvane.cfg", c.config);
    if (std::string(c.path) != "t.log") WriteFile("t.log", kLog);
    if (c.device) {
      fs::create_symlink("/dev/zero", c.path);
    } else {
      ASSERT_EQ(0, ::mkfifo(c.path, 0666)) << c.name;
    }
    const Captured run = RunCaptured({"t.log", "/d=15.03", "+f", "+b"});
    EXPECT_EQ(c.status, run.status) << c.name;
    EXPECT_TRUE(Contains(run.console.out, c.expected)) << c.name << "\n" << run.console.out;
  }
}

TEST(SharedStation, AFullDiskKeepsTheLastReportAndNamesThisOne) {
  testing::SmallFileSystem disk(64);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  ScopedTempDir dir(disk.path());
  WriteFile("t.log", kLog);
  WriteFile("logdata.mlx", "the last run's report\r\n");
  disk.Fill();
  const Captured run = RunCaptured({"t.log", "/d=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  const std::string message = "Error: Unable to write logdata.mlx\n";
  const std::size_t first = run.console.out.find(message);
  EXPECT_NE(std::string::npos, first) << run.console.out;
  EXPECT_EQ(std::string::npos, run.console.out.find(message, first + 1)) << "named once";
  EXPECT_EQ("the last run's report\r\n", ReadFile("logdata.mlx"));
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// A report directory the run may not write, with reports in it that it
// may: they are written in place, as they always were.
TEST(SharedStation, AReportInADirectoryTheRunMayNotWriteIsWrittenInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any directory";
  testing::ScopedTempDir dir;
  testing::WriteFile("t.log", kLog);
  testing::WriteFile("logdata.mlx", "yesterday\r\n");
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
  const testing::Captured run = testing::RunCaptured({"t.log", "/d=15.03"});
  fs::permissions(".", fs::perms::owner_all);
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_EQ(std::string::npos, run.console.out.find("Error: Unable to write logdata.mlx")) << run.console.out;
  EXPECT_NE(std::string::npos, testing::ReadFile("logdata.mlx").find("2:5020/52"));
}

}  // namespace
}  // namespace quorvane
