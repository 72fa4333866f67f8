// Packing, cut-out files, work directories and cleanup within whole runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "driver/exit_status.h"
#include "driver/run.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"
#include "support/tools.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Today is 15 March 2026 (testing::FixedNow); seven days kept: cut-off 08/03.
const std::string kOldDays =
    "05/03 10:00:00 Listening\r\n"
    "08/03 23:59:00 Listening\r\n";
// Starts with the first day that must stay, a moment after midnight, against a last old line at
// 23:59 on 08/03. The blank after \xFE matters: a hex escape takes in every hex digit that follows
// it.
const std::string kRecentDays =
    "09/03 00:00:01 Listening\r\n"
    "15/03 10:00:05 + Incoming call: CONNECT 33600/ARQ/V34/LAPM/V42BIS\r\n"
    "15/03 10:00:09 2:5020/52 using T-Mail 2605\r\n"
    "15/03 10:01:10 \xFE 2:5020/52 bytes 1024/2048\r\n";

// A run that finds and starts the real archiver.
testing::Captured RunWithArchiver(const std::vector<std::string>& args) {
  testing::RunSetup setup;
  setup.pathVariable = testing::SystemPath();
  // The driver's own function, so the command of the @ZIP line is really executed.
  setup.runProgram = RunProgram;
  return testing::RunCaptured(args, setup);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HousekeepingRun, PacksTheOldDaysBeforeTheLogIsRead) {
  QUORVANE_SKIP_WITHOUT("zip", !FindProgram("zip", testing::SystemPath()).empty());
  // Used only by the test itself, to read the packed file back out of the archive.
  QUORVANE_SKIP_WITHOUT("unzip", !FindProgram("unzip", testing::SystemPath()).empty());
  testing::ScopedTempDir dir;
  // With -j zip stores no directory names, which is why the entry is looked up below as a bare
  // 05030803.26.
  testing::WriteFile("quorvane.cfg", "PackDay 7\nPackLog arc/\n@ZIP \"zip -j -q\"\n");
  testing::WriteFile("t.log", kOldDays + kRecentDays);
  const testing::Captured run = RunWithArchiver({"t.log", "/d=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  // One unbroken text, so it checks the order as well: the packing messages come directly before
  // the log is named as input.
  EXPECT_TRUE(Contains(run.console.out,
                       "Packing log process...\n! Pack you log from 05/03 to 08/03 with ZIP.\n"
                       "InFile!!!: t.log"))
      << run.console.out;
  EXPECT_EQ(kRecentDays, testing::ReadFile("t.log"));
  // The entry's name is made of the first and last packed day and the year: 05/03, 08/03 and 26.
  EXPECT_EQ(kOldDays, testing::Output("unzip -p arc/logpack.zip 05030803.26"));
  EXPECT_TRUE(Contains(testing::ReadFile("logdata.mlx"), "2:5020/52"));
}

TEST(HousekeepingRun, PackingALogThatDoesNotOpenStopsTheRun) {
  testing::ScopedTempDir dir;
  testing::WriteFile("quorvane.cfg", "PackDay 7\nPauseHelp NO\n");
  const testing::Captured run = RunWithArchiver({"missing.log"});
  EXPECT_EQ(kExitErrorStop, run.status);
  const std::size_t error = run.console.out.find("Error: Unable to open InFile \n");
  // Guards the search from error + 1 below, which would otherwise wrap round to the start of the
  // text.
  ASSERT_NE(std::string::npos, error);
  EXPECT_EQ(std::string::npos, run.console.out.find("Error: Unable to open InFile \n", error + 1));
  // The packing heading must not appear for a log that could not be opened.
  EXPECT_FALSE(Contains(run.console.out, "Packing log process"));
}

TEST(HousekeepingRun, CutOutFilesAreNumberedInACreatedShredDir) {
  testing::ScopedTempDir dir;
  testing::WriteFile("quorvane.cfg", "ShredDir shred\n");
  testing::WriteFile("t.log", kRecentDays);
  // Cuts off the line of 09/03, leaving the bytes that the /d=15.03 window covers.
  const std::string window = kRecentDays.substr(kRecentDays.find("15/03"));
  // Two identical runs. The name holds the window's times, 00:00 and 23:59, and the extension
  // counts up, so the second run leaves the first file alone.
  for (const char* name : {"shred/00002359.000", "shred/00002359.001"}) {
    const testing::Captured run = RunWithArchiver({"t.log", "/d=15.03", "+f(-s)"});
    EXPECT_EQ(kExitCompleted, run.status);
    EXPECT_EQ(window, testing::ReadFile(name)) << name;
  }
  const testing::Captured run = RunWithArchiver({"t.log", "/d=15.03", "/t=10:00-10:01", "+f"});
  EXPECT_EQ(kExitCompleted, run.status);
  // Another window has another name, so its count begins at 000 although the directory already
  // holds two files.
  EXPECT_TRUE(testing::FileExists("shred/10001001.000"));
}

TEST(HousekeepingRun, UnusableDirectoriesAreReportedAndTheRunGoesOn) {
  testing::ScopedTempDir dir;
  // A plain file where a directory is needed: nothing can be created below it, whoever runs the
  // test.
  testing::WriteFile("afile", "");
  testing::WriteFile("t.log", kRecentDays);
  testing::WriteFile("quorvane.cfg", "ShredDir afile/shred\nTmpDir afile/tmp\n");
  testing::Captured run = RunWithArchiver({"t.log", "/d=15.03", "+f"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_TRUE(Contains(run.console.out, "\nError: Bad ShredDir path\n"));
  // With +f only the ShredDir error is expected, although TmpDir is just as unusable; the run
  // without +f then reports TmpDir.
  EXPECT_FALSE(Contains(run.console.out, "Bad TmpDir"));
  EXPECT_TRUE(Contains(testing::ReadFile("logdata.mlx"), "2:5020/52"));

  // Removed so that the report checked after the second run cannot be the one from the first.
  fs::remove("logdata.mlx");
  run = RunWithArchiver({"t.log", "/d=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_TRUE(Contains(run.console.out, "\nError: Bad TmpDir path\n"));
  EXPECT_TRUE(Contains(testing::ReadFile("logdata.mlx"), "2:5020/52"));
  // The scratch file was made in the current directory instead.
  EXPECT_FALSE(Contains(run.console.out, "Unable to write")) << run.console.out;
}

TEST(HousekeepingRun, FilesKillDeletesAtTheEndAlsoWhenOnlyCuttingOut) {
  testing::ScopedTempDir dir;
  fs::create_directory("Old");
  testing::WriteFile("Old/a.bak", "");
  testing::WriteFile("Old/keep.txt", "");
  testing::WriteFile("t.log", kRecentDays);
  // The first mask matches a file and the second none, which gives the two results OK and Na
  // below.
  testing::WriteFile("quorvane.cfg", "FilesKill ./Old/*.bak\nFilesKill ./Old/*.zz\n");
  const testing::Captured run = RunWithArchiver({"t.log", "/d=15.03", "+f(-s)"});
  EXPECT_EQ(kExitCompleted, run.status);
  char expected[256];
  // The message shows the masks in capitals, yet the file deleted is Old/a.bak as written on disk.
  // The text takes 162 characters, well within the buffer.
  std::snprintf(expected, sizeof expected, "\nDelete file(s) 01:  %-56s OK\nDelete file(s) 02:  %-56s Na\n\n",
                "./OLD/*.BAK", "./OLD/*.ZZ");
  const std::string& out = run.console.out;
  // The sizes are unsigned, so a shorter output would make the subtraction below wrap.
  ASSERT_GE(out.size(), std::string(expected).size());
  EXPECT_EQ(expected, out.substr(out.size() - std::string(expected).size()));
  EXPECT_FALSE(testing::FileExists("Old/a.bak"));
  EXPECT_TRUE(testing::FileExists("Old/keep.txt"));
}

}  // namespace
}  // namespace quorvane
