// A whole run with a configuration: the Russian phrase set, a process slot,
// the tariff table and the night window, down to the cost table that ends
// the statistic file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "driver/exit_status.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::ReadFile;
using testing::SourcePath;
using testing::WriteFile;

const std::string kSignature =
    "\r\nMaking you log`s with Quorvane & Morlyx`s Corp from 2:5020/1999!!!!\r\nT-Mail log`s analyzer V 4.02a POSIX";

TEST(ConfiguredRun, RussianLogPricedByTheTariffTable) {
  testing::ScopedTempDir dir;
  WriteFile("quorvane.cfg", ReadFile(SourcePath("tests/data/config/quorvane.cfg")));
  WriteFile("russian.log", ReadFile(SourcePath("tests/data/config/russian.log")));
  // The configured LogFile wins over the first argument.
  const testing::Captured run = testing::RunCaptured({"missing.log", "/d=15.03"});
  ASSERT_EQ(kExitCompleted, run.status) << run.console.out;
  EXPECT_NE(std::string::npos, run.console.direct.find("[ ] Calculate cost data;"));

  const std::string report = ReadFile("logdata.mlx");
  const std::string costTable = ReadFile(SourcePath("tests/golden/config/cost_table.mlx"));
  ASSERT_GT(report.size(), costTable.size() + kSignature.size());
  // The cost table follows the summary directly and the signature ends the file.
  const std::size_t at = report.size() - kSignature.size() - costTable.size();
  EXPECT_EQ(costTable + kSignature, report.substr(at));
  EXPECT_EQ(std::string(Cp866("╝\r\n").view()), report.substr(at - 3, 3));
  // The fax line of the first slot made a process row under its padded name.
  EXPECT_NE(std::string::npos, report.find("Fax              "));
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

const std::string kEnglishLog =
    "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ/V34\n"
    "15/03 10:00:09 2:5020/52 using T-Mail 2605\n"
    "15/03 10:01:10 \xFE 2:5020/52, bytes 1024/2048, time 01:01\n";

struct Outcome {
  int status;
  int keys;
  std::string out;
  std::string direct;
};

Outcome RunWith(const std::string& config, const std::vector<std::string>& args) {
  testing::ScopedTempDir dir;
  WriteFile("t.log", kEnglishLog);
  if (!config.empty()) WriteFile("quorvane.cfg", config);
  const testing::Captured run = testing::RunCaptured(args);
  return {run.status, run.console.keys_waited, run.console.out, run.console.direct};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ConfiguredRun, PauseHelpNoLetsTheErrorHelpRunThrough) {
  const Outcome paused = RunWith("LogFile t.log\n", {"/d=40.03"});
  EXPECT_EQ(kExitErrorStop, paused.status);
  EXPECT_EQ(1, paused.keys);
  const Outcome through = RunWith("LogFile t.log\nPauseHelp NO\n", {"/d=40.03"});
  EXPECT_EQ(kExitErrorStop, through.status);
  EXPECT_EQ(0, through.keys);
  EXPECT_TRUE(Has(through.out, "-g     - ")) << "the whole help text is printed";
  // The help of "/?" comes before the configuration is read.
  EXPECT_EQ(1, RunWith("LogFile t.log\nPauseHelp NO\n", {"/?"}).keys);
}

TEST(ConfiguredRun, StringSetsDefaultsThatTheCommandLineOverrides) {
  const Outcome defaults = RunWith("String +l(-s) /c=120 -g\n", {"t.log", "/d=15.03"});
  ASSERT_EQ(kExitCompleted, defaults.status) << defaults.out;
  EXPECT_TRUE(Has(defaults.out, "Crashpoll Time = 2min 0sec      Analyze Connect data: 2 OutFile(s)\n"))
      << defaults.out;
  EXPECT_FALSE(Has(defaults.direct, "[ ] Make gistogram;"));

  const Outcome overridden = RunWith("String +l(-s) /c=120 -g\n", {"t.log", "/d=15.03", "+l", "/c=300"});
  EXPECT_TRUE(Has(overridden.out, "Crashpoll Time = 5min 0sec      Analyze Connect data: 1 OutFile(s)\n"))
      << overridden.out;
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
  const std::string marked = std::string(Cp866("║10:02:00-10:03:00│!│2:5020/52 ").view());
  const std::string unmarked = std::string(Cp866("║10:02:00-10:03:00│ │2:5020/52 ").view());
  for (const bool configured : {false, true}) {
    testing::ScopedTempDir dir;
    WriteFile("t.log", log);
    WriteFile("quorvane.cfg", configured ? "CrashCheck ALL\nFilesNoScan readme.*\n" : "@ENG\n");
    ASSERT_EQ(kExitCompleted, testing::RunCaptured({"t.log", "/d=15.03", "+a", "/c=120", "-g"}).status);
    const std::string report = ReadFile("logdata.mlx");
    EXPECT_TRUE(Has(report, configured ? marked : unmarked)) << configured;
    EXPECT_TRUE(Has(report, "A.ZIP")) << configured;
    EXPECT_EQ(!configured, Has(report, "README.TXT")) << configured;
  }
}

TEST(ConfiguredRun, AnEmptyLogFileLeavesTheFirstArgument) {
  const Outcome run = RunWith("LogFile    \n", {"t.log", "/d=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_TRUE(Has(run.out, "InFile!!!: t.log ")) << run.out;
}

}  // namespace
}  // namespace quorvane
