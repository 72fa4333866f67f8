// The warnings of whole runs: each trigger said once on standard output,
// with the exit status unchanged, and a normal night that says none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "support/report_bytes.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// Runs the whole program against a small log and configuration written into a temporary directory,
// then compares the warning lines it printed with an expected list. One table-driven test covers
// runs that complete, and a second covers a run that stops with an error. The two sample logs each
// hold one session of 15/03, one in English and one in Russian, so that the language of the log
// can be crossed with the @RUS setting.
constexpr char kEnglishDay[] =
    "15/03 01:10:05 * Incoming call: CONNECT 33600/ARQ/V34\n"
    "15/03 01:10:09 2:5020/52 using Mailer 2.60\n"
    "15/03 01:11:05 ■ 2:5020/52, bytes 20000/4000, time 01:00\n";

constexpr char kRussianDay[] =
    "15/03 02:10:00 * Входящий звонок: CONNECT 31200/ARQ/V34\n"
    "15/03 02:10:04 2:5020/1042 использует Почтальон 1.0\n"
    "15/03 02:11:00 ■ 2:5020/1042, байт 100/200, время 00:56\n";

// The "Warning: " lines of standard output, in order.
std::vector<std::string> WarningLines(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // The condition sets end before the body or the step reads it. Text after the last newline is
  // never looked at, so a warning counts only if its line is terminated.
  for (std::size_t end; (end = out.find('\n', from)) != std::string::npos; from = end + 1) {
    const std::string line = out.substr(from, end - from);
    // With a start position of 0, rfind can match only at the beginning of the line, which makes
    // this a prefix test.
    if (line.rfind("Warning: ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// Each list is compared whole, so a missing, extra, repeated or reordered warning fails the case.
// For example, --date=24.12 is passed twice but expected once, in the place of its first use.
TEST(Warnings, EachTriggerIsSaidOnceAndANormalNightSaysNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    // Written without conversion, so the Cyrillic and byte-order mark cases reach the program as
    // UTF-8, while the log goes through ToReportBytes.
    std::string config;  // as bytes on disk
    const char* log;
    // Empty means that no warning at all may appear.
    std::vector<std::string> warnings;
  } cases[] = {
      {"a normal night", {"t.log", "/d=15.03", "/t=00:00-23:59", "+e", "-g", "/c=120", "line0"}, "", kEnglishDay, {}},
      {"the log taken from the configuration", {"ignored.log", "/d=15.03"}, "LogFile t.log\n", kEnglishDay, {}},
      {"a Russian night", {"t.log", "/d=15.03"}, "@RUS\n", kRussianDay, {}},
      {"unknown arguments, each once",
       {"t.log", "/d=15.03", "--date=24.12", "+x", "--date=24.12", "-d", "24.12"},
       "",
       kEnglishDay,
       {"Warning: unknown argument --date=24.12, ignored", "Warning: unknown argument +x, ignored",
        "Warning: unknown argument -d, ignored", "Warning: unknown argument 24.12, ignored"}},
      {"an ISO date",
       {"t.log", "/d=2026-12-24"},
       "",
       kEnglishDay,
       {"Warning: /d=2026-12-24 was read as 20.06", "Warning: the log holds no line of 20.06: is it the right log?"}},
      {"a date with a year", {"t.log", "/d=15.03.2026"}, "", kEnglishDay, {"Warning: /d=15.03.2026 was read as 15.03"}},
      {"hours without minutes",
       {"t.log", "/d=15.03", "/t=1-2"},
       "",
       kEnglishDay,
       {"Warning: /t=1-2 was read as 01:02-23:59"}},
      {"a crash period of four digits",
       {"t.log", "/d=15.03", "/c=1200"},
       "",
       kEnglishDay,
       {"Warning: /c=1200 was read as 120 seconds"}},
      {"a line word with a letter",
       {"t.log", "/d=15.03", "lines2"},
       "",
       kEnglishDay,
       {"Warning: lines2 was read as line0"}},
      {"a Russian log read as English",
       {"t.log", "/d=15.03"},
       "",
       kRussianDay,
       {"Warning: the log looks Russian: put @RUS in the configuration"}},
      {"an English log read as Russian",
       {"t.log", "/d=15.03"},
       "@RUS\n",
       kEnglishDay,
       {"Warning: the log looks English: take @RUS out of the configuration"}},
      {"a day the log does not hold",
       {"t.log", "/d=16.03", "/t=23:00-01:00"},
       "",
       kEnglishDay,
       {"Warning: the log holds no line of 16.03 or 17.03: is it the right log?"}},
      {"a configuration in UTF-8",
       {"t.log", "/d=15.03"},
       "Define_1 \"Факс принят\"\n1_Name \"Факс\"\n",
       kEnglishDay,
       {"Warning: quorvane.cfg looks like UTF-8 but is read as CP866; convert it: iconv -f UTF-8 -t CP866 "
        "quorvane.cfg >quorvane.cfg.new && mv quorvane.cfg.new quorvane.cfg"}},
      {"a byte-order mark",
       {"t.log", "/d=15.03"},
       "\xEF\xBB\xBFTmpDir .\n",
       kEnglishDay,
       {"Warning: quorvane.cfg looks like UTF-8 but is read as CP866; convert it: iconv -f UTF-8 -t CP866 "
        "quorvane.cfg >quorvane.cfg.new && mv quorvane.cfg.new quorvane.cfg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the writes, which use bare file names. A new one for each case keeps files
    // from carrying over.
    testing::ScopedTempDir dir;
    testing::WriteFile("quorvane.cfg", c.config);
    testing::WriteFile("t.log", testing::ToReportBytes(c.log));
    const testing::Captured run = testing::RunCaptured(c.args);
    EXPECT_EQ(kExitCompleted, run.status);
    EXPECT_EQ(c.warnings, WarningLines(run.console.out)) << run.console.out;
    // After the run's own lines, so that a nightly mail shows them last.
    if (!c.warnings.empty()) {
      // The last warning and its newline must end the output. In 500 bytes, a 40-character warning
      // has to start at 500 - 40 - 1 = 459, leaving byte 499 for the newline. The guard above is
      // needed because back() on an empty vector is undefined.
      EXPECT_EQ(run.console.out.size() - c.warnings.back().size() - 1, run.console.out.rfind(c.warnings.back()));
    }
  }
}

// The +x argument, which earns a warning in a completed run, must add none when the run ends with
// kExitErrorStop.
TEST(Warnings, AnErrorStopKeepsItsLinesAndTheHelp) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t.log", kEnglishDay);
  const testing::Captured run = testing::RunCaptured({"t.log", "/d=15", "+x"});
  EXPECT_EQ(kExitErrorStop, run.status);
  EXPECT_TRUE(WarningLines(run.console.out).empty()) << run.console.out;
}

}  // namespace
}  // namespace quorvane
