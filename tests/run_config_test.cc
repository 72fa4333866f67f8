// Runs through Run() that depend on the configuration file and on the
// analysis behind the driver: the driver's wiring of settings, windows and
// files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "driver/exit_status.h"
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
using testing::Ticked;
using testing::WriteFile;

// Both lines match the English call and "using" lines of kTwoDays in form, but hold Russian
// phrases converted to CP866 at compile time. The address 2:5020/77 occurs only here, so finding
// it in a report proves that both phrases were understood.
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

// A day without a month is rejected, and the missing month is printed as 0, hence "15 0" in the
// message. With the pause switched off, the error must be followed by the complete help and by
// nothing else, so the check compares the very end of the output.
TEST(RunWithConfig, PauseHelpNoPrintsTheWholeHelpAfterAnErrorWithoutWaiting) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "PauseHelp NO\n");
  WriteFile("t.log", kTwoDays);
  const Captured run = RunCaptured({"t.log", "/d=15"});
  EXPECT_EQ(kExitErrorStop, run.status);
  EXPECT_EQ(0, run.console.keys_waited);
  const std::string tail = "\nError: Bad Day data 15 0\n" + HelpText();
  // Has to be an ASSERT: with output shorter than the tail, the unsigned subtraction in the next
  // line would wrap around and substr would throw.
  ASSERT_GE(run.console.out.size(), tail.size());
  EXPECT_EQ(tail, run.console.out.substr(run.console.out.size() - tail.size()));
}

// Counterpart of the test above: the setting drops the wait after an error, but not the one for
// help that was asked for. No log is written because the run stops before it needs one.
TEST(RunWithConfig, HelpRequestWaitsEvenWithPauseHelpNo) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "PauseHelp NO\n");
  const Captured run = RunCaptured({"/?"});
  EXPECT_EQ(kExitErrorStop, run.status);
  EXPECT_EQ(1, run.console.keys_waited);
}

// Only other.log exists here, so a completed run already shows that the configured name replaced
// t.log. The two finds confirm it from the console line and from the report.
TEST(RunWithConfig, LogFileWinsOverTheFirstArgument) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "LogFile other.log\n");
  WriteFile("other.log", kTwoDays);
  const Captured run = RunCaptured({"t.log", "/d=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_NE(std::string::npos, run.console.out.find("InFile!!!: other.log "));
  EXPECT_NE(std::string::npos, ReadFile("logdata.mlx").find("2:5020/11"));
}

// The same log is read under both selectors, each time in a fresh directory so that the first
// report cannot be mistaken for the second. With @ENG the run still completes; the Russian lines
// just yield no session for 2:5020/77.
TEST(RunWithConfig, RussianPhrasesOnlyWithTheirSelector) {
  for (const bool russian : {false, true}) {
    ScopedTempDir dir;
    WriteFile("quorvane.cfg", russian ? "@RUS\n" : "@ENG\n");
    WriteFile("t.log", std::string(kRussianCall.view()) + std::string(kRussianUsing.view()));
    EXPECT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03"}).status);
    // Compares the two truth values, so it demands the address under @RUS and its absence under
    // @ENG.
    EXPECT_EQ(russian, ReadFile("logdata.mlx").find("2:5020/77") != std::string::npos) << russian;
  }
}

TEST(RunWithConfig, WindowAcrossMidnightReadsBothDaysAndClosesTheLastSession) {
  ScopedTempDir dir;
  WriteFile("t.log", kTwoDays);
  // The end time is earlier than the start time, so the window runs from 15 March 23:00 into 16
  // March 08:00 although /d names only the first day.
  const Captured run = RunCaptured({"t.log", "/d=15.03", "/t=23:00-08:00"});
  EXPECT_EQ(kExitCompleted, run.status);
  const std::string report = ReadFile("logdata.mlx");
  EXPECT_EQ(std::string::npos, report.find("10:00:05")) << "before the window";
  EXPECT_NE(std::string::npos, report.find("23:30:26-23:30:43"));
  // This session lies wholly on the 16th, so it shows that reading went on past the date given
  // with /d.
  EXPECT_NE(std::string::npos, report.find("00:05:20-00:05:33"));
  // Still open when the window ended: it ends at the window's last minute.
  EXPECT_NE(std::string::npos, report.find("07:59:00-08:00:59"));
  // The 09:00:00 call comes after the window. It must neither be reported nor serve as the end of
  // the session left open at 07:59:00.
  EXPECT_EQ(std::string::npos, report.find("09:00:00"));
}

// The second run finds the report of the first one in place. Equal contents mean that the file is
// rewritten instead of extended, and that nothing in it depends on the moment of the run. The
// first report has to be read before the second run replaces it.
TEST(RunWithConfig, TwoRunsForTheSameDayGiveTheSameStatisticFile) {
  ScopedTempDir dir;
  WriteFile("t.log", kTwoDays);
  ASSERT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03", "+l", "+a"}).status);
  const std::string first = ReadFile("logdata.mlx");
  ASSERT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03", "+l", "+a"}).status);
  EXPECT_EQ(first, ReadFile("logdata.mlx"));
}

// Each setting or option switches on a phase: the Max log the BBS analysis, /c the crash search,
// the Cost line the cost data, +a the files info and +l the connect info. An empty max.log is
// enough for its phase to run and be ticked.
TEST(RunWithConfig, ChecklistOfARunWithEveryPhase) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "BBSType MAX\nBBSLog max.log\nCost 2:5020/11 1#1 1#1 0\n");
  WriteFile("t.log", kTwoDays);
  WriteFile("max.log", "");
  const Captured run = RunCaptured({"t.log", "/d=15.03", "/c=60", "+a", "+l"});
  EXPECT_EQ(kExitCompleted, run.status);
  std::string expected = "\r\n\r\n";
  // The labels stand in the order in which the phases run, which is not the order of the options:
  // +a and +l come last on the command line, yet sorting still closes the list.
  for (const char* label :
       {"[ ] Analyzing BBS log (Max);", "[ ] Search crash;", "[ ] Make gistogram;", "[ ] Calculate cost data;",
        "[ ] Make statistic file;", "[ ] Make files info;", "[ ] Make CONNECT/mayler`s info;", "[ ] Sort all data;"})
    expected += Ticked(label);
  EXPECT_EQ(expected, Checklist(run.console.direct));
  // A Max BBS without "+b": its log is read, but no BBS report is written.
  EXPECT_FALSE(FileExists("maxdata.mlx"));
}

// Emptying depends on the Max type. Without it the BBS file is appended to, which
// LineSevenUsesItsOwnNames in run_test.cc checks.
TEST(RunWithConfig, MaxBbsEmptiesTheBbsReportBeforeWritingIt) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "BBSType MAX\nBBSLog max.log\n");
  WriteFile("t.log", kTwoDays);
  WriteFile("max.log", "");
  WriteFile("maxdata.mlx", "an earlier BBS report");
  EXPECT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03", "+b"}).status);
  const std::string bbs = ReadFile("maxdata.mlx");
  EXPECT_EQ(std::string::npos, bbs.find("earlier"));
  // The version text is spelled out here, while run_test.cc takes it from VersionLine(), so a
  // change of version has to be made in this string too.
  const std::string signature = "!!!!\r\nBBS & T-Mail log`s analyzer V 4.02a POSIX";
  ASSERT_GE(bbs.size(), signature.size());
  EXPECT_EQ(signature, bbs.substr(bbs.size() - signature.size()));
}

TEST(RunWithConfig, CutOutFileGetsTheWindowLines) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "ShredDir cut\n");
  WriteFile("t.log", kTwoDays);
  EXPECT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=16.03", "/t=00:00-08:00", "+f"}).status);
  // The name is built from the window: 00:00 and 08:00 without their colons give 00000800, just as
  // 10:00-10:59 gives 10001059 in the next test.
  const std::string cut = ReadFile("cut/00000800.000");
  // Position 0 means that the first line in the window opens the file, with no heading before it.
  EXPECT_EQ(0u, cut.find("16/03 00:05:20 * Outgoing call")) << cut;
  EXPECT_NE(std::string::npos, cut.find("16/03 07:59:04 2:5030/7 using"));
  EXPECT_EQ(std::string::npos, cut.find("15/03"));
  EXPECT_EQ(std::string::npos, cut.find("09:00:00"));
  EXPECT_TRUE(FileExists("logdata.mlx"));
}

TEST(RunWithConfig, CutOutKeepsLinesLongerThanAPieceWhole) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "ShredDir cut\n");
  // The line has 186 characters, so it reaches the cutter in more than one piece. Only the first
  // piece carries a date and time; the others have to share its fate, or the line would be torn.
  const std::string longLine = "15/03 10:00:20 ZR-Q " + std::string(150, 'x') + " 1000, 2000 cps\n";
  // The second long line lies outside the window: none of its pieces is cut.
  const std::string outside = "15/03 11:00:20 ZR-Q " + std::string(150, 'y') + "\n";
  WriteFile("t.log", "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ\n" + longLine + outside +
                         "15/03 10:30:00 \xFE 2:5020/11, bytes 10/20\n");
  EXPECT_EQ(kExitCompleted, RunCaptured({"t.log", "/d=15.03", "/t=10:00-10:59", "+f(-s)"}).status);
  // Lines are cut out with CR LF ends although the log has bare LF. That is why the final LF of
  // longLine is taken off before "\r\n" is added.
  EXPECT_EQ("15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ\r\n" + longLine.substr(0, longLine.size() - 1) +
                "\r\n15/03 10:30:00 \xFE 2:5020/11, bytes 10/20\r\n",
            ReadFile("cut/10001059.000"));
}

TEST(RunWithConfig, UnusableWorkDirectoriesAreReportedAndTheRunGoesOn) {
  {
    ScopedTempDir dir;
    // t.log is a regular file, so no directory can exist or be created beneath it, whatever rights
    // the user has.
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
    WriteFile("quorvane.cfg", "ShredDir t.log/cut\n");
    WriteFile("t.log", kTwoDays);
    const Captured run = RunCaptured({"t.log", "/d=15.03", "+f"});
    EXPECT_EQ(kExitCompleted, run.status);
    EXPECT_NE(std::string::npos, run.console.out.find("\nError: Bad ShredDir path\n"));
    // The bad path is the only complaint: no failed write may be reported on top of it, and the
    // statistic file is still made.
    EXPECT_EQ(std::string::npos, run.console.out.find("Unable to write"));
    EXPECT_NE(std::string::npos, ReadFile("logdata.mlx").find("2:5020/11"));
  }
}

// STALE.ZIP is named only in the old record, so its appearance in the report would mean that
// leftovers of another run were taken for this run's transfers.
TEST(RunWithConfig, AnOldScratchFileThatCannotBeReplacedIsNotRead) {
  ScopedTempDir dir;
  WriteFile("t.log", kTwoDays);
  // An earlier run's record for row 0, in a file this run cannot empty.
  // clang-format off
  WriteFile("morlyx.tmp", "\xB2" "0\xB2\xDB" "2:5020/11\xDB~r~STALE.ZIP 100 1000, 500 cps\n");
  // clang-format on
  std::filesystem::permissions("morlyx.tmp", std::filesystem::perms::owner_read);
  // Append mode asks for write access without truncating the file. Root passes the permission
  // check regardless, and then the situation under test cannot be set up.
  if (std::FILE* probe = std::fopen("morlyx.tmp", "ab")) {
    std::fclose(probe);
    GTEST_SKIP() << "a read-only file is still writable here (running as root)";
  }
  const Captured run = RunCaptured({"t.log", "/d=15.03", "+a"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_NE(std::string::npos, run.console.out.find("Error: Unable to write ./morlyx.tmp\n"));
  EXPECT_EQ(std::string::npos, ReadFile("logdata.mlx").find("STALE.ZIP"));
  std::filesystem::permissions("morlyx.tmp", std::filesystem::perms::owner_all);
}

TEST(RunWithConfig, TableOverflowIsReported) {
  ScopedTempDir dir;
  std::string log;
  // One call more than the table of 860 sessions holds. The lines are identical, so each call has
  // to count as a session of its own for the warning to appear.
  for (int i = 0; i < 861; ++i) log += "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ\n";
  WriteFile("t.log", log);
  const Captured run = RunCaptured({"t.log", "/d=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_NE(std::string::npos, run.console.out.find("Warning: more than 860 sessions, the rest are not counted\n"));
}

}  // namespace
}  // namespace quorvane
