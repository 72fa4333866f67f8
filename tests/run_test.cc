// The whole run through Run(), in a fresh directory, with the console captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "driver/progress.h"
#include "platform/system_error.h"
#include "platform/version.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::Captured;
using testing::Checklist;
using testing::ExpectedBanner;
using testing::FileExists;
using testing::HelpText;
using testing::ReadFile;
using testing::RunCaptured;
using testing::ScopedTempDir;
using testing::Ticked;
using testing::WriteFile;

const std::string kSignature =
    "\r\nMaking you log`s with Quorvane & Morlyx`s Corp from 2:5020/1999!!!!\r\n" + std::string(VersionLine());

// A few lines of 15 March: one incoming session.
const std::string kSmallLog =
    "15/03 09:59:58 Listening\n"
    "15/03 10:00:05   Incoming call CONNECT 33600/ARQ/V34/LAPM/V42BIS\n"
    "15/03 10:00:09   2:5020/52 using T-Mail 2605\n"
    "15/03 10:01:10 \xFE 2:5020/52 bytes 1024/2048\n";

// A run on kSmallLog for 15 March with further options, in the current
// directory.
Captured RunSmallLog(const std::vector<std::string>& options) {
  // The log is written under a relative name, so a caller needs a live ScopedTempDir first. The
  // options go behind the log name and the date, because the log name has to be the first
  // argument.
  WriteFile("t.log", kSmallLog);
  std::vector<std::string> args = {"t.log", "/d=15.03"};
  args.insert(args.end(), options.begin(), options.end());
  return RunCaptured(args);
}

// clang-format off
std::string EmptyBar() { return "      " + std::string(50, '\xB1') + std::string(50, '\b'); }
// clang-format on

std::ptrdiff_t Cells(const std::string& direct) { return std::count(direct.begin(), direct.end(), '\xDB'); }

TEST(Run, HelpRequestShowsHelpWaitsForAKeyAndReadsNothing) {
  ScopedTempDir dir;
  // The configuration names a log that does not exist. As the output is exactly the banner and the
  // help, with no complaint about the log, the request must have been served before any log was
  // opened.
  WriteFile("quorvane.cfg", "LogFile t.log\n");
  const Captured run = RunCaptured({"t.log", "/?"});
  EXPECT_EQ(kExitErrorStop, run.status);
  EXPECT_EQ(ExpectedBanner() + HelpText(), run.console.out);
  EXPECT_EQ(1, run.console.keys_waited);
  // The combined record keeps text and key waits in their order of occurrence. It shows that the
  // wait falls between the two parts of the help, which the count of keys alone could not tell.
  EXPECT_NE(std::string::npos, run.console.both.find("Press any Key for more info...\n<key>\nPeriod"));
  EXPECT_FALSE(FileExists("logdata.mlx"));
  EXPECT_FALSE(FileExists("morlyx.tmp"));
}

// Of the two kinds of help, the one given first wins: "--help" before "/?" prints the short usage,
// and the reverse order at the end of the test prints the classic help. Upper case is accepted,
// and the request may follow a log name or a line number.
TEST(Run, UsageAndVersionForAUnixUserEndWithStatusZero) {
  ScopedTempDir dir;
  WriteFile("quorvane.cfg", "LogFile t.log\nPauseHelp NO\n");
  WriteFile("t.log", kSmallLog);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"t.log", "--help"}, {"--help", "/?"}, {"line3", "--HELP"}}) {
    const Captured run = RunCaptured(args);
    const std::string& out = run.console.out;
    EXPECT_EQ(kExitUsage, run.status) << args.back();
    EXPECT_EQ(0, run.console.keys_waited) << args.back();
    // Nothing may go to the direct channel, which elsewhere receives the progress bar and the
    // checklist.
    EXPECT_EQ("", run.console.direct);
    EXPECT_EQ(0u, out.find("Usage: quorvane LOG")) << out;
    for (const char* named :
         {"/d=DD.MM",  "/d=auto",      "/d=FROM-TO",     "/d=week", "/d=month",     "/t=",      "/c=",   "+f(-s)",
          "+l(-s)",    "+a(-s)",       "+b(-s)",         "+e",      "+h",           "-g",       "lineN", "/?",
          "--version", "ReportFormat", "standard input", "gzip",    "man quorvane", "Warning: "}) {
      EXPECT_NE(std::string::npos, out.find(named)) << named;
    }
    // Short lines of plain ASCII, for any terminal.
    std::size_t from = 0;
    // The last clause moves "from" to the start of the next line before it searches for that
    // line's end, so end - from is the length of the current line without its LF. The limit of 79
    // leaves one column free on an 80-column terminal.
    for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', from = end + 1)) {
      EXPECT_LE(end - from, 79u) << out.substr(from, end - from);
    }
    // Bytes above 0x7F fail on either kind of char: where char is signed they are negative and
    // below ' ', where it is unsigned they are above '~'.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
  }
  for (const char* version : {"--version", "--VERSION"}) {
    const Captured run = RunCaptured({"t.log", version});
    EXPECT_EQ(kExitUsage, run.status);
    EXPECT_EQ(std::string(VersionLine()) + "\n", run.console.out);
    EXPECT_EQ(0, run.console.keys_waited);
  }
  // All runs so far shared one directory that holds a readable log, so this single check covers
  // every one of them.
  EXPECT_FALSE(FileExists("logdata.mlx"));
  // The classic help keeps its bytes and its wait.
  const Captured classic = RunCaptured({"/?", "--help"});
  // The wait happens although this directory's configuration says PauseHelp NO.
  EXPECT_EQ(kExitErrorStop, classic.status);
  EXPECT_EQ(ExpectedBanner() + HelpText(), classic.console.out);
  EXPECT_EQ(1, classic.console.keys_waited);
}

// With no name to show, the message has no second line giving a reason; the next test covers that
// line. The one key wait is the default when no configuration turns it off.
TEST(Run, WithoutArgumentsTheLogDoesNotOpen) {
  ScopedTempDir dir;
  const Captured run = RunCaptured({});
  EXPECT_EQ(kExitErrorStop, run.status);
  EXPECT_EQ(ExpectedBanner() + "\nWork without config?! As you want...\nError: Unable to open InFile \n" + HelpText(),
            run.console.out);
  EXPECT_EQ(1, run.console.keys_waited);
  EXPECT_EQ("", run.console.direct);
}

TEST(Run, ALogThatDoesNotOpenIsNamedWithTheReasonOnASecondLine) {
  ScopedTempDir dir;
  std::filesystem::create_directory("logs.d");
  // The first line keeps its form with nothing after "InFile ", even when a name was given. Name
  // and reason follow on a line of their own.
  const std::string before =
      ExpectedBanner() + "\nWork without config?! As you want...\nError: Unable to open InFile \n";
  const Captured directory = RunCaptured({"logs.d", "/d=15.03"});
  EXPECT_EQ(kExitErrorStop, directory.status);
  // For a directory the expected reason is known, so the whole output can be compared.
  EXPECT_EQ(before + "  logs.d: " + SystemErrorText(IsADirectoryError()) + "\n" + HelpText(), directory.console.out);

  const Captured missing = RunCaptured({"missing.log"});
  EXPECT_EQ(kExitErrorStop, missing.status);
  ASSERT_EQ(0u, missing.console.out.find(before + "  missing.log: ")) << missing.console.out;
  // Offset of the first character after "missing.log: ". The reason itself comes from the system,
  // so it is only required to be longer than three characters.
  const std::size_t reason = before.size() + std::string("  missing.log: ").size();
  const std::size_t end = missing.console.out.find('\n', reason);
  EXPECT_GT(end, reason + 3) << "no reason given";
  // Also catches output without a line end: "end" would then be npos, end + 1 would wrap to 0, and
  // the whole output would be compared with the help and differ.
  EXPECT_EQ(HelpText(), missing.console.out.substr(end + 1));
}

// Both names exist as readable logs, so the failure for "+a" comes from its length of two and not
// from a missing file. At three characters, "x.l" is the shortest name taken.
TEST(Run, OnlyAFirstArgumentOfThreeCharactersOrMoreIsTheLogName) {
  for (const std::string name : {"+a", "x.l"}) {
    ScopedTempDir dir;
    WriteFile(name, kSmallLog);
    const Captured run = RunCaptured({name, "/d=15.03"});
    const bool taken = name.size() > 2;
    EXPECT_EQ(taken ? kExitCompleted : kExitErrorStop, run.status) << name;
    EXPECT_EQ(!taken, run.console.out.find("Error: Unable to open InFile \n") != std::string::npos) << name;
  }
}

// The option letter may be in either case, but the log name must not be folded: on a
// case-sensitive file system a lower-case name would not open.
TEST(Run, LogNameIsUsedAsTyped) {
  ScopedTempDir dir;
  WriteFile("T-MAIL.LOG", kSmallLog);
  const Captured run = RunCaptured({"T-MAIL.LOG", "/D=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_NE(std::string::npos, run.console.out.find("InFile!!!: T-MAIL.LOG "));
}

// The log is opened before the options are judged, so the "InFile" line comes before each message.
// The stop comes before any output is touched: an earlier report survives and no scratch file is
// left.
TEST(Run, ErrorStopsPrintTheirMessageAndTheHelp) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"t.log", "/d=15"}, "\nError: Bad Day data 15 0\n"},
      {{"t.log", "/d=32.01"}, "\nError: Bad Day data 32 1\n"},
      {{"t.log", "/t=25:00-26:00"}, "\nError: Bad Time \n"},
      {{"t.log", "/c=-5"}, "\nError: Bad Crashpoll Time \n"},
      {{"t.log", "line-1"}, "\nError: Bad Line number \n"},
      // A damaged end is a bad time too, not a window that ends at "-9999".
      {{"t.log", "/t=08:00-x0"}, "\nError: Bad Time \n"},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    WriteFile("t.log", kSmallLog);
    WriteFile("logdata.mlx", "an earlier report");
    const Captured run = RunCaptured(c.args);
    EXPECT_EQ(kExitErrorStop, run.status) << c.message;
    // The name is padded with blanks to 68 columns; "t.log" takes 5 of them, which leaves 63.
    // Other tests rely on this padding when they search for a name followed by a space.
    const std::string opened = "InFile!!!: t.log" + std::string(68 - 5, ' ') + "\n";
    EXPECT_EQ(ExpectedBanner() + "\nWork without config?! As you want...\n" + opened + c.message + HelpText(),
              run.console.out);
    EXPECT_EQ("an earlier report", ReadFile("logdata.mlx")) << c.message;
    EXPECT_FALSE(FileExists("morlyx.tmp")) << c.message;
  }
}

// The console text is compared as a whole, so any new message on the normal path shows up here.
// The progress bar and the checklist are not part of it, since they go to the direct channel.
TEST(Run, CompletedRunWritesTheStatisticFileAndRemovesTheScratchFile) {
  ScopedTempDir dir;
  WriteFile("t.log", kSmallLog);
  WriteFile("logdata.mlx", "an earlier report that must go");
  const Captured run = RunCaptured({"t.log", "/d=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  const std::string opened = "InFile!!!: t.log" + std::string(68 - 5, ' ') + "\n";
  EXPECT_EQ(ExpectedBanner() + "\nWork without config?! As you want...\n" + opened + "\n" +
                "Don`t analyze crashpolers      Don`t analyze Connect & Files data\n" +
                "\n                       Read log file:\n",
            run.console.out);
  const std::string report = ReadFile("logdata.mlx");
  ASSERT_GE(report.size(), kSignature.size());
  EXPECT_EQ(kSignature, report.substr(report.size() - kSignature.size()));
  EXPECT_EQ(std::string::npos, report.find("earlier"));
  EXPECT_FALSE(FileExists("morlyx.tmp"));
  EXPECT_FALSE(FileExists("maxdata.mlx"));
  EXPECT_EQ(0, run.console.keys_waited);
}

// The main report counts as one file, shared by +l and +a, and each "(-s)" adds a separate one:
// +l(-s) with +a(-s) gives 1 + 2 = 3. The crash time is split into minutes and seconds, so 125
// becomes 2min 5sec.
TEST(Run, SummaryLinesCountTheOutputFiles) {
  struct Case {
    std::vector<std::string> options;
    std::string line;
  } cases[] = {
      {{"/c=120"}, "Crashpoll Time = 2min 0sec      Don`t analyze Connect & Files data\n"},
      {{"/c=125", "+l"}, "Crashpoll Time = 2min 5sec      Analyze Connect data: 1 OutFile(s)\n"},
      {{"+l(-s)"}, "Don`t analyze crashpolers      Analyze Connect data: 2 OutFile(s)\n"},
      {{"+l", "+a"}, "Don`t analyze crashpolers      Analyze Connect & Files data: 1 OutFile(s)\n"},
      {{"+l(-s)", "+a(-s)"}, "Don`t analyze crashpolers      Analyze Connect & Files data: 3 OutFile(s)\n"},
      {{"+a"}, "Don`t analyze crashpolers      Analyze Files data: 1 OutFile(s)\n"},
      {{"+a(-s)"}, "Don`t analyze crashpolers      Analyze Files data: 2 OutFile(s)\n"},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    const Captured run = RunSmallLog(c.options);
    EXPECT_EQ(kExitCompleted, run.status) << c.line;
    EXPECT_NE(std::string::npos, run.console.out.find("\n\n" + c.line + "\n                       Read log file:\n"))
        << c.line << run.console.out;
  }
}

// With a line number, the configuration, scratch file, statistic file and BBS file all change to
// names containing the digit, so the default names must stay unused. An empty quorva7.cfg is
// enough to count as a configuration.
TEST(Run, LineSevenUsesItsOwnNames) {
  ScopedTempDir dir;
  WriteFile("t.log", kSmallLog);
  WriteFile("quorva7.cfg", "");
  WriteFile("maxdat7.mlx", "kept");
  const Captured run = RunCaptured({"t.log", "/d=15.03", "LINE7", "+b"});
  EXPECT_EQ(kExitCompleted, run.status);
  // Its own configuration was found.
  EXPECT_EQ(std::string::npos, run.console.out.find("Work without config"));
  EXPECT_NE(std::string::npos, run.console.out.find("\nFor Line 7:\nDon`t analyze crashpolers"));
  EXPECT_FALSE(FileExists("logdata.mlx"));
  EXPECT_FALSE(FileExists("morl7.tmp"));
  const std::string lineSignature = "\r\nLine 7" + kSignature;
  const std::string report = ReadFile("logdat7.mlx");
  ASSERT_GE(report.size(), lineSignature.size());
  EXPECT_EQ(lineSignature, report.substr(report.size() - lineSignature.size()));
  // Without a Max BBS configured the BBS file is only appended to.
  const std::string bbs = ReadFile("maxdat7.mlx");
  const std::string bbsSignature =
      "\r\nLine 7\r\nMaking you log`s with Quorvane & Morlyx`s Corp from "
      "2:5020/1999!!!!\r\nBBS & " +
      std::string(VersionLine());
  // The old text must still be at the very start, with the new signature at the end of the same
  // file.
  EXPECT_EQ("kept", bbs.substr(0, 4));
  ASSERT_GE(bbs.size(), bbsSignature.size());
  EXPECT_EQ(bbsSignature, bbs.substr(bbs.size() - bbsSignature.size()));
}

// Number 0 is accepted but selects the default file names, and no "Line" heading gets into the
// report.
TEST(Run, LineZeroIsSingleLineMode) {
  ScopedTempDir dir;
  WriteFile("t.log", kSmallLog);
  const Captured run = RunCaptured({"t.log", "/d=15.03", "line0"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_TRUE(FileExists("logdata.mlx"));
  EXPECT_EQ(std::string::npos, ReadFile("logdata.mlx").find("Line"));
}

TEST(Run, FilesThatCannotBeWrittenAreNamedAndTheRunGoesOn) {
  ScopedTempDir dir;
  WriteFile("t.log", kSmallLog);
  // Directories in the way of the scratch file and the main report.
  std::filesystem::create_directory("morl7.tmp");
  // A directory cannot be opened for writing even by root, so unlike a permission bit this blocks
  // the file for every user.
  std::filesystem::create_directory("logdat7.mlx");
  const Captured run = RunCaptured({"t.log", "/d=15.03", "line7"});
  EXPECT_EQ(kExitCompleted, run.status);
  const std::string& out = run.console.out;
  EXPECT_NE(std::string::npos, out.find("Error: Unable to write ./morl7.tmp\n"));
  const std::size_t first = out.find("Error: Unable to write logdat7.mlx\n");
  EXPECT_NE(std::string::npos, first);
  // Searching from first + 1 finds a second copy of the message, if there is one. The report is
  // written in several phases, yet its failure may be told only once.
  EXPECT_EQ(std::string::npos, out.find("Error: Unable to write logdat7.mlx\n", first + 1)) << "named once";
  // The cleanup at the end must not take the directory for its scratch file: the usual remove
  // functions delete an empty directory as readily as a file.
  EXPECT_TRUE(std::filesystem::is_directory("morl7.tmp"));
}

// Here opening succeeds and the failure comes with the data. Since output is normally buffered, it
// may show only at a flush or at closing, so checking the open alone would miss it.
TEST(Run, ReportsOnAFullDiskAreNamedAndTheRunGoesOn) {
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const struct {
    std::vector<std::string> args;
    const char* file;
  } cases[] = {
      {{"t.log", "/d=15.03"}, "logdata.mlx"},
      {{"t.log", "/d=15.03", "+a(-s)"}, "filedata.mlx"},
      {{"t.log", "/d=15.03", "+l(-s)"}, "conndata.mlx"},
      {{"t.log", "/d=15.03", "line7"}, "logdat7.mlx"},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    WriteFile("t.log", kSmallLog);
    // Opens fine, and every write fails as on a disk that has filled up.
    std::filesystem::create_symlink("/dev/full", c.file);
    const Captured run = RunCaptured(c.args);
    EXPECT_EQ(kExitCompleted, run.status) << c.file;
    const std::string message = std::string("Error: Unable to write ") + c.file + "\n";
    const std::size_t first = run.console.out.find(message);
    EXPECT_NE(std::string::npos, first) << c.file << "\n" << run.console.out;
    EXPECT_EQ(std::string::npos, run.console.out.find(message, first + 1)) << c.file << " named once";
  }
}

// +f(-s) suppresses the statistic file and also the separate files of +a(-s) and +l(-s), even
// though those are asked for. The BBS file did not exist before, so its whole content is the
// signature.
TEST(Run, CutOnlyLeavesTheStatisticFileAloneButSignsTheBbsFile) {
  ScopedTempDir dir;
  WriteFile("t.log", kSmallLog);
  WriteFile("logdata.mlx", "untouched");
  WriteFile("filedata.mlx", "untouched files");
  WriteFile("conndata.mlx", "untouched connects");
  const Captured run = RunCaptured({"t.log", "/d=15.03", "+f(-s)", "+b(-s)", "+a(-s)", "+l(-s)"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_EQ("untouched", ReadFile("logdata.mlx"));
  EXPECT_EQ("untouched files", ReadFile("filedata.mlx"));
  EXPECT_EQ("untouched connects", ReadFile("conndata.mlx"));
  const std::string bbs = ReadFile("maxdata.mlx");
  EXPECT_EQ(
      "\r\nMaking you log`s with Quorvane & Morlyx`s Corp from 2:5020/1999!!!!\r\nBBS & " + std::string(VersionLine()),
      bbs);
  // No phase ran, so nothing follows the progress bar.
  EXPECT_EQ("", Checklist(run.console.direct));
  EXPECT_FALSE(FileExists("morlyx.tmp"));
}

// The labels follow the phases, not the options: /c=1 is given last in the third case but its
// label comes first, and files info precedes connect info although +l stands before +a. With /c
// the crash search appears in place of the plain statistic analysis, and -g removes the histogram.
TEST(Run, ChecklistLabelsInPhaseOrderWithTheirTicks) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> labels;
  } cases[] = {
      {{}, {"[ ] Analyzing statistic data;", "[ ] Make gistogram;", "[ ] Make statistic file;", "[ ] Sort all data;"}},
      {{"/c=60", "-g"}, {"[ ] Search crash;", "[ ] Make statistic file;", "[ ] Sort all data;"}},
      {{"+l(-s)", "+a", "/c=1"},
       {"[ ] Search crash;", "[ ] Make gistogram;", "[ ] Make statistic file;", "[ ] Make files info;",
        "[ ] Make CONNECT/mayler`s info;", "[ ] Sort all data;"}},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    const Captured run = RunSmallLog(c.options);
    std::string expected = "\r\n\r\n";
    for (const std::string& label : c.labels) expected += Ticked(label);
    EXPECT_EQ(expected, Checklist(run.console.direct)) << c.labels.front();
    // The bar must be the first thing on the direct channel; the checklist comes after it.
    EXPECT_EQ(0u, run.console.direct.find(EmptyBar()));
  }
}

// The cursor stands behind the label and has to return to the blank between the brackets, one
// column from the left. A label of 28 visible characters therefore needs 27 backspaces, and one of
// 17 needs 16. Counting the four leading line-end characters as well would ask for 31.
TEST(TickPhase, LeadingLineEndsOfALabelDoNotCount) {
  CapturingConsole console;
  TickPhase(console, "\r\n\r\n[ ] Analyzing BBS log (Max);");
  EXPECT_EQ(std::string(27, '\b') + "\xFB\r\n", console.direct);
  // The console collects its output, so the first tick has to be cleared before the second is
  // compared.
  console.direct.clear();
  TickPhase(console, "[ ] Search crash;");
  EXPECT_EQ(std::string(16, '\b') + "\xFB\r\n", console.direct);
}

// The bar is drawn as 50 empty cells followed by 50 backspaces, and filled cells then overwrite it
// from the left. How many appear depends on the size of the log and on the pieces it is read in,
// not on whether its lines make sense: several of these logs hold no valid record.
TEST(Run, ProgressBarCells) {
  struct Case {
    std::string name;
    std::string log;
    long cells;
  } cases[] = {
      // 1000 bytes, a step of 20: a position of 20 * i after piece i.
      {"fifty short lines",
       [] {
         std::string log;
         for (int i = 0; i < 50; ++i) log += "15/03 10:00:00 abcd\n";
         return log;
       }(),
       50},
      // Stored positions count the CR: the same lines with CR LF still fill the bar.
      {"CR LF lines",
       [] {
         std::string log;
         for (int i = 0; i < 50; ++i) log += "15/03 10:00:00 abc\r\n";
         return log;
       }(),
       50},
      // Under 100 bytes the step is 0: a cell after every piece.
      {"tiny log", "a\nb\nc\nd\ne\nf\ng\n", 7},
      // Three lines of 400 bytes arrive in 15 pieces: 15 cells only.
      {"few long lines",
       [] {
         // With 1200 bytes, 50 cells would stand for 24 bytes each, while a piece covers about 80.
         // A piece adds one cell at most, so the bar stays short of its full length.
         std::string log;
         for (int i = 0; i < 3; ++i) log += std::string(399, 'x') + "\n";
         return log;
       }(),
       15},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    WriteFile("t.log", c.log);
    const Captured run = RunCaptured({"t.log", "/d=15.03"});
    EXPECT_EQ(kExitCompleted, run.status) << c.name;
    EXPECT_EQ(0u, run.console.direct.find(EmptyBar())) << c.name;
    // Empty cells are a different character, so only the filled ones are counted here.
    EXPECT_EQ(c.cells, Cells(run.console.direct)) << c.name;
  }
}

}  // namespace
}  // namespace quorvane
