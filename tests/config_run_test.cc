// A whole run with a configuration: the Russian phrase set, a process slot,
// the tariff table and the night window, down to the cost table that ends
// the statistic file.
#include <gtest/gtest.h>

#include <string>

#include "driver/cp866.h"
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
