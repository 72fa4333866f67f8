// Whole runs through Run() that depend on the configuration file: each
// setting reaching the run, and the driver's wiring of settings, windows and
// files down to the reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "driver/exit_status.h"
#include "platform/version.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::Captured;
using testing::Checklist;
using testing::FileExists;
using testing::HelpText;
using testing::ReadFile;
using testing::RunCaptured;
using testing::ScopedTempDir;
using testing::SourcePath;
using testing::Ticked;
using testing::WriteFile;

// The source text is UTF-8 while the logs are CP866, so the phrases are converted at compile time
// and written out as single-byte text.
constexpr auto kRussianCall = Cp866("15/03 10:00:05 * Входящий звонок: CONNECT 33600/ARQ\n");
constexpr auto kRussianUsing = Cp866("15/03 10:00:09 2:5020/77 использует T-Mail 2605\n");

// Two days around midnight: a session late on 15 March, one early on the
// 16th, and one on the 16th that is still open when the window ends.
const std::string kTwoDays =
    "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ\n"
    "15/03 10:00:09 2:5020/11 using T-Mail 2605\n"
    "15/03 10:01:00 \xFE 2:5020/11, bytes 10/20\n"
    "15/03 23:30:26 * Incoming call: CONNECT 31200/ARQ\n"
    "15/03 23:30:30 2:5020/1042 using T-Mail 2605\n"
    "15/03 23:30:43 \xFE 2:5020/1042, bytes 100/200\n"
    "16/03 00:05:20 * Outgoing call: CONNECT 26400/ARQ\n"
    "16/03 00:05:24 2:5020/52 using FrontDoor 2.32\n"
    "16/03 00:05:33 \xFE 2:5020/52, bytes 300/400\n"
    "16/03 07:59:00 * Incoming call: CONNECT 14400/ARQ\n"
    "16/03 07:59:04 2:5030/7 using Bink/+ 0.9\n"
    "16/03 09:00:00 * Incoming call: CONNECT 14400/ARQ\n";

// Begins with a line break and ends without one, so it can be compared directly with the last
// bytes of a report.
const std::string kSignature =
    "\r\nMaking you log`s with Quorvane & Morlyx`s Corp from 2:5020/1999!!!!\r\n" + std::string(VersionLine());

// An empty part is found in any text, so an expectation must not be empty or it checks nothing.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs a table of configurations through one common body. A case names just what differs from the
// defaults, which describe a completed run over kTwoDays without a key wait.
TEST(ConfiguredRun, EachSettingReachesTheRun) {
  const std::string russianLog = std::string(kRussianCall.view()) + std::string(kRussianUsing.view());
  struct Case {
    // The cases use designated initializers, which must follow the order of declaration, so moving
    // a field means reordering the cases as well.
    const char* name = "";
    std::string config = {};  // quorvane.cfg; none when empty
    std::vector<std::string> args = {};
    int status = kExitCompleted;
    // Compared in every case, so leaving it out asserts that the run did not wait for a key.
    int keys = 0;                          // key waits
    std::vector<std::string> outHas = {};  // on standard output
    std::string outEnds = {};              // what standard output ends with
    std::vector<std::string> directLacks = {};
    std::vector<std::string> reportHas = {};  // in logdata.mlx
    std::vector<std::string> reportLacks = {};
    // The log is written under this name alone. In the "other.log" case t.log does not exist, so
    // the run can complete only by taking the name from the configuration.
    std::string logName = "t.log";
    std::string log = kTwoDays;
  };
  // The values are chosen so that the source of a setting shows in the output: /c=120 from String
  // prints as "2min 0sec", while /c=300 on the command line prints as "5min 0sec". Likewise
  // "+l(-s)" gives 2 output files and a later "+l" brings that back to 1. The two Russian cases
  // use the same log and differ in the selector, so the phrase set decides whether 2:5020/77
  // appears.
  const std::vector<Case> cases = {
      {.name = "an error stop waits for a key after the help",
       .config = "LogFile t.log\n",
       .args = {"/d=40.03"},
       .status = kExitErrorStop,
       .keys = 1},
      {.name = "PauseHelp NO lets the help of an error stop run through, whole",
       .config = "LogFile t.log\nPauseHelp NO\n",
       .args = {"/d=40.03"},
       .status = kExitErrorStop,
       .outHas = {"-g     - "}},
      {.name = "PauseHelp NO after a bad date",
       .config = "PauseHelp NO\n",
       .args = {"t.log", "/d=15"},
       .status = kExitErrorStop,
       .outEnds = "\nError: Bad Day data 15 0\n" + HelpText()},
      {.name = "the help of /? comes before the configuration is read",
       .config = "LogFile t.log\nPauseHelp NO\n",
       .args = {"/?"},
       .status = kExitErrorStop,
       .keys = 1},
      {.name = "LogFile wins over the first argument",
       .config = "LogFile other.log\n",
       .args = {"t.log", "/d=15.03"},
       .outHas = {"InFile!!!: other.log "},
       .reportHas = {"2:5020/11"},
       .logName = "other.log"},
      {.name = "an empty LogFile leaves the first argument",
       .config = "LogFile    \n",
       .args = {"t.log", "/d=15.03"},
       .outHas = {"InFile!!!: t.log "}},
      {.name = "String sets the defaults",
       .config = "String +l(-s) /c=120 -g\n",
       .args = {"t.log", "/d=15.03"},
       .outHas = {"Crashpoll Time = 2min 0sec      Analyze Connect data: 2 OutFile(s)\n"},
       .directLacks = {"[ ] Make gistogram;"}},
      {.name = "the command line overrides String",
       .config = "String +l(-s) /c=120 -g\n",
       .args = {"t.log", "/d=15.03", "+l", "/c=300"},
       .outHas = {"Crashpoll Time = 5min 0sec      Analyze Connect data: 1 OutFile(s)\n"}},
      {.name = "Russian phrases with their selector",
       .config = "@RUS\n",
       .args = {"t.log", "/d=15.03"},
       .reportHas = {"2:5020/77"},
       .log = russianLog},
      {.name = "no Russian phrases with @ENG",
       .config = "@ENG\n",
       .args = {"t.log", "/d=15.03"},
       .reportLacks = {"2:5020/77"},
       .log = russianLog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case keeps the configuration and report of one case from reaching
    // the next.
    ScopedTempDir dir;
    WriteFile(c.logName, c.log);
    if (!c.config.empty()) WriteFile("quorvane.cfg", c.config);
    const Captured run = RunCaptured(c.args);
    const std::string& out = run.console.out;
    EXPECT_EQ(c.status, run.status) << out;
    EXPECT_EQ(c.keys, run.console.keys_waited);
    for (const std::string& part : c.outHas) EXPECT_TRUE(Has(out, part)) << part << "\n" << out;
    if (!c.outEnds.empty()) {
      // Without this the subtraction below could wrap round and substr() would throw. A failed
      // ASSERT leaves the whole test, so the cases after it do not run.
      ASSERT_GE(out.size(), c.outEnds.size());
      EXPECT_EQ(c.outEnds, out.substr(out.size() - c.outEnds.size()));
    }
    for (const std::string& part : c.directLacks) EXPECT_FALSE(Has(run.console.direct, part)) << part;
    // The cases that stop with an error list no report parts, so what is read here does not matter
    // to them.
    const std::string report = ReadFile("logdata.mlx");
    for (const std::string& part : c.reportHas) EXPECT_TRUE(Has(report, part)) << part;
    for (const std::string& part : c.reportLacks) EXPECT_FALSE(Has(report, part)) << part;
  }
}

TEST(ConfiguredRun, RussianLogPricedByTheTariffTable) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", ReadFile(SourcePath("tests/data/config/quorvane.cfg")));
  WriteFile("russian.log", ReadFile(SourcePath("tests/data/config/russian.log")));
  // The configured LogFile wins over the first argument.
  const Captured run = RunCaptured({"missing.log", "/d=15.03"});
  // missing.log is never created, so completion itself shows that the configured name was used.
  ASSERT_EQ(kExitCompleted, run.status) << run.console.out;
  EXPECT_NE(std::string::npos, run.console.direct.find("[ ] Calculate cost data;"));

  const std::string report = ReadFile("logdata.mlx");
  const std::string costTable = ReadFile(SourcePath("tests/golden/config/cost_table.mlx"));
  // Keeps the unsigned subtraction for the table's position from wrapping round, and requires that
  // something stands before the table.
  ASSERT_GT(report.size(), costTable.size() + kSignature.size());
  // The cost table follows the summary directly and the signature ends the file.
  const std::size_t at = report.size() - kSignature.size() - costTable.size();
  // Comparing from the computed position to the end leaves no room for text between the table and
  // the signature or after it.
  EXPECT_EQ(costTable + kSignature, report.substr(at));
  // In CP866 the corner is one byte, so with CR LF the ending is 3 bytes. A blank line before the
  // cost table would change these bytes and fail the check.
  EXPECT_EQ(std::string(Cp866("╝\r\n").view()), report.substr(at - 3, 3));
  // The fax line of the first slot made a process row under its padded name.
  EXPECT_NE(std::string::npos, report.find("Fax              "));
}

TEST(ConfiguredRun, CrashCheckAndFilesNoScanReachTheReport) {
  // An outgoing call, then an incoming one from the same address 50 seconds
  // later that receives a file and a readme.
  const std::string log =
      "15/03 10:00:05 * Outgoing call: CONNECT 33600/ARQ\n"
      "15/03 10:00:09 2:5020/52 using T-Mail 2605\n"
      "15/03 10:01:10 \xFE 2:5020/52, bytes 0/100, time 01:01\n"
      "15/03 10:02:00 * Incoming call: CONNECT 33600/ARQ\n"
      "15/03 10:02:04 2:5020/52 using T-Mail 2605\n"
      "15/03 10:02:10 ZR-ZAP A.ZIP 2000 bytes, 2000 cps\n"
      "15/03 10:02:20 ZR-ZAP README.TXT 300 bytes, 300 cps\n"
      "15/03 10:03:00 \xFE 2:5020/52, bytes 2300/0, time 00:56\n";
  // The first session ends at 10:01:10 and this call starts at 10:02:00. The gap of 50 seconds is
  // within the 120 given by /c, so with CrashCheck the middle column holds "!".
  const std::string marked = std::string(Cp866("║10:02:00-10:03:00│!│2:5020/52 ").view());
  const std::string unmarked = std::string(Cp866("║10:02:00-10:03:00│ │2:5020/52 ").view());
  // Runs the same log and arguments twice, so any difference between the reports comes from the
  // two settings.
  for (const bool configured : {false, true}) {
    ScopedTempDir dir;
    WriteFile("t.log", log);
    // The pattern is in lower case and the logged name in upper case, so the match must ignore
    // case. The plain run still has a configuration file, but one without either setting.
    WriteFile("quorvane.cfg", configured ? "CrashCheck ALL\nFilesNoScan readme.*\n" : "@ENG\n");
    ASSERT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03", "+a", "/c=120", "-g"}).status);
    const std::string report = ReadFile("logdata.mlx");
    EXPECT_TRUE(Has(report, configured ? marked : unmarked)) << configured;
    EXPECT_TRUE(Has(report, "A.ZIP")) << configured;
    // One comparison covers both directions: README.TXT must be missing with the pattern and
    // present without it. A.ZIP above shows that the file list itself is still made.
    EXPECT_EQ(!configured, Has(report, "README.TXT")) << configured;
  }
}

TEST(ConfiguredRun, WindowAcrossMidnightReadsBothDaysAndClosesTheLastSession) {
  ScopedTempDir dir;
  WriteFile("t.log", kTwoDays);
  // The end, 08:00, is earlier than the start, 23:00, so the window opens on 15 March and closes
  // on the 16th although /d names a single day.
  const Captured run = RunCaptured({"t.log", "/d=15.03", "/t=23:00-08:00"});
  EXPECT_EQ(kExitCompleted, run.status);
  const std::string report = ReadFile("logdata.mlx");
  EXPECT_EQ(std::string::npos, report.find("10:00:05")) << "before the window";
  EXPECT_NE(std::string::npos, report.find("23:30:26-23:30:43"));
  EXPECT_NE(std::string::npos, report.find("00:05:20-00:05:33"));
  // Still open when the window ended: it ends at the window's last minute.
  EXPECT_NE(std::string::npos, report.find("07:59:00-08:00:59"));
  // The call at 09:00:00 lies past the end of the window and must not serve to close the session
  // opened at 07:59:00.
  EXPECT_EQ(std::string::npos, report.find("09:00:00"));
}

TEST(ConfiguredRun, TwoRunsForTheSameDayGiveTheSameStatisticFile) {
  ScopedTempDir dir;
  WriteFile("t.log", kTwoDays);
  // Both runs share one directory on purpose, so the second finds the first one's report.
  // Appending to it, or carrying anything over from it, would make the two texts differ.
  ASSERT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03", "+l", "+a"}).status);
  const std::string first = ReadFile("logdata.mlx");
  ASSERT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03", "+l", "+a"}).status);
  EXPECT_EQ(first, ReadFile("logdata.mlx"));
}

TEST(ConfiguredRun, ChecklistOfARunWithEveryPhase) {
  ScopedTempDir dir;
  // The phases depend on these lines and on the arguments: the BBS settings bring in the BBS log
  // and the Cost line the cost data. "-g" is left out below because it drops the histogram.
  WriteFile("quorvane.cfg", "BBSType MAX\nBBSLog max.log\nCost 2:5020/11 1#1 1#1 0\n");
  WriteFile("t.log", kTwoDays);
  // An empty BBS log is enough, as the phase is announced and ticked even when there is nothing to
  // read.
  WriteFile("max.log", "");
  const Captured run = RunCaptured({"t.log", "/d=15.03", "/c=60", "+a", "+l"});
  EXPECT_EQ(kExitCompleted, run.status);
  // The labels stand in the order in which the phases run. A new or moved phase needs the same
  // change here, since the comparison is exact.
  std::string expected = "\r\n\r\n";
  for (const char* label :
       {"[ ] Analyzing BBS log (Max);", "[ ] Search crash;", "[ ] Make gistogram;", "[ ] Calculate cost data;",
        "[ ] Make statistic file;", "[ ] Make files info;", "[ ] Make CONNECT/mayler`s info;", "[ ] Sort all data;"})
    expected += Ticked(label);
  EXPECT_EQ(expected, Checklist(run.console.direct));
  // A Max BBS without "+b": its log is read, but no BBS report is written.
  EXPECT_FALSE(FileExists("maxdata.mlx"));
}

TEST(ConfiguredRun, MaxBbsEmptiesTheBbsReportBeforeWritingIt) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "BBSType MAX\nBBSLog max.log\n");
  WriteFile("t.log", kTwoDays);
  WriteFile("max.log", "");
  // Text from an earlier run is planted so that emptying the file can be told from appending to
  // it.
  WriteFile("maxdata.mlx", "an earlier BBS report");
  EXPECT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03", "+b"}).status);
  const std::string bbs = ReadFile("maxdata.mlx");
  EXPECT_EQ(std::string::npos, bbs.find("earlier"));
  // The BBS report puts "BBS & " before the version line, which sets its ending apart from that of
  // the main file.
  const std::string signature = "!!!!\r\nBBS & " + std::string(VersionLine());
  ASSERT_GE(bbs.size(), signature.size());
  EXPECT_EQ(signature, bbs.substr(bbs.size() - signature.size()));
}

TEST(ConfiguredRun, CutOutFileGetsTheWindowLines) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "ShredDir cut\n");
  WriteFile("t.log", kTwoDays);
  EXPECT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=16.03", "/t=00:00-08:00", "+f"}).status);
  // The file name is made from the window: 00:00-08:00 gives 00000800, just as 10:00-10:59 gives
  // 10001059 in the next test.
  const std::string cut = ReadFile("cut/00000800.000");
  // Position 0 shows that the cut begins with the first log line inside the window, with no
  // heading before it.
  EXPECT_EQ(0u, cut.find("16/03 00:05:20 * Outgoing call")) << cut;
  EXPECT_NE(std::string::npos, cut.find("16/03 07:59:04 2:5030/7 using"));
  EXPECT_EQ(std::string::npos, cut.find("15/03"));
  EXPECT_EQ(std::string::npos, cut.find("09:00:00"));
  // Plain "+f" makes the cut in addition to the statistic file, not in place of it.
  EXPECT_TRUE(FileExists("logdata.mlx"));
}

TEST(ConfiguredRun, CutOutKeepsLinesLongerThanAPieceWhole) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "ShredDir cut\n");
  // The line is 185 characters long without its line feed: 20 before the run of x, 150 of them and
  // 15 after. Only its first piece carries a date and time, so the later pieces must share the
  // decision made for the first.
  const std::string longLine = "15/03 10:00:20 ZR-Q " + std::string(150, 'x') + " 1000, 2000 cps\n";
  // The second long line lies outside the window: none of its pieces is cut.
  const std::string outside = "15/03 11:00:20 ZR-Q " + std::string(150, 'y') + "\n";
  WriteFile("t.log", "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ\n" + longLine + outside +
                         "15/03 10:30:00 \xFE 2:5020/11, bytes 10/20\n");
  // The window ends with the minute 10:59, so the long line at 11:00:20 falls just outside, while
  // the closing line at 10:30:00 after it is cut again.
  EXPECT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03", "/t=10:00-10:59", "+f(-s)"}).status);
  // The log ends its lines in LF and the cut file in CR LF, so the line feed is taken off longLine
  // before the new ending is added. Comparing the whole file also shows that no break was put in
  // between the pieces.
  EXPECT_EQ("15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ\r\n" + longLine.substr(0, longLine.size() - 1) +
                "\r\n15/03 10:30:00 \xFE 2:5020/11, bytes 10/20\r\n",
            ReadFile("cut/10001059.000"));
}

TEST(ConfiguredRun, UnusableWorkDirectoriesAreReportedAndTheRunGoesOn) {
  {
    ScopedTempDir dir;
    // t.log is a regular file, so no directory can exist beneath it. That makes the path unusable
    // whatever rights the test runs with.
    WriteFile("quorvane.cfg", "TmpDir t.log/tmp\n");
    WriteFile("t.log", kTwoDays);
    const Captured run = RunCaptured({"t.log", "/d=15.03", "+a"});
    EXPECT_EQ(kExitCompleted, run.status);
    EXPECT_NE(std::string::npos, run.console.out.find("\nError: Bad TmpDir path\n"));
    // The scratch file went to the current directory and is gone again; the
    // files list still found the transfers through it.
    EXPECT_FALSE(FileExists("morlyx.tmp"));
    EXPECT_NE(std::string::npos, ReadFile("logdata.mlx").find("2:5020/11"));
  }
  {
    ScopedTempDir dir;
    // The same trick as above, now for the directory of the cut-out file.
    WriteFile("quorvane.cfg", "ShredDir t.log/cut\n");
    WriteFile("t.log", kTwoDays);
    const Captured run = RunCaptured({"t.log", "/d=15.03", "+f"});
    EXPECT_EQ(kExitCompleted, run.status);
    EXPECT_NE(std::string::npos, run.console.out.find("\nError: Bad ShredDir path\n"));
    // Once the directory is refused there must be no later attempt to write the cut, which would
    // give a second error.
    EXPECT_EQ(std::string::npos, run.console.out.find("Unable to write"));
    EXPECT_NE(std::string::npos, ReadFile("logdata.mlx").find("2:5020/11"));
  }
}

TEST(ConfiguredRun, AnOldScratchFileIsRemovedUnreadAndTheRunMakesItsOwn) {
  ScopedTempDir dir;
  // The record planted below names 2:5020/11, which has a session on 15 March in this log. If the
  // old file were read, STALE.ZIP would have a session to appear under.
  WriteFile("t.log", kTwoDays);
  // A killed run's record for row 0, in a file this run may not write.
  // clang-format off
  WriteFile("morlyx.tmp", "\xB2" "0\xB2\xDB" "2:5020/11\xDB~r~STALE.ZIP 100 1000, 500 cps\n");
  // clang-format on
  std::filesystem::permissions("morlyx.tmp", std::filesystem::perms::owner_read);
  // The old file is read-only. On POSIX, removing a file depends on the rights to its directory,
  // so it can be deleted even though it cannot be opened for writing.
  const Captured run = RunCaptured({"t.log", "/d=15.03", "+a"});
  EXPECT_EQ(kExitCompleted, run.status);
  // A run that tried to reuse the old file would report a write error here, except under an
  // account that ignores file permissions.
  EXPECT_EQ(std::string::npos, run.console.out.find("Error: Unable to write")) << run.console.out;
  EXPECT_EQ(std::string::npos, ReadFile("logdata.mlx").find("STALE.ZIP"));
  EXPECT_FALSE(FileExists("morlyx.tmp"));
}

TEST(ConfiguredRun, TableOverflowIsReported) {
  ScopedTempDir dir;
  std::string log;
  // Each of these lines opens a session, so 861 of them go one past the limit of 860, the smallest
  // log that brings the warning.
  for (int i = 0; i < 861; ++i) log += "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ\n";
  WriteFile("t.log", log);
  const Captured run = RunCaptured({"t.log", "/d=15.03"});
  // Too many sessions are a warning and not an error stop: the run still ends as completed.
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_NE(std::string::npos, run.console.out.find("Warning: more than 860 sessions, the rest are not counted\n"));
}

}  // namespace
}  // namespace quorvane
