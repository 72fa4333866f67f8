/*
 * Runs WriteConnectReport through WriteTextFile and compares the bytes on disk with golden
 * reports. Each test fills the session table first and then names the file and the mode, so both
 * the table's layout and the replacing or extending of a file are covered. The last test checks
 * only the returned result.
 */
#include "reports/connect_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/report_bytes.h"
#include "support/session_rows.h"

namespace quorvane {
namespace {

using testing::GoldenReport;
using testing::ReadFile;

class ConnectReportTest : public ::testing::Test {
 protected:
  void FillTwoSessions() {
    testing::FillTable(*table_,
                       {{'i', "01:10:05", "01:15:00", "2:5020/52"}, {'i', "03:00:00", "03:10:00", "Terminal Call"}});
    table_->rows[0].connectText.Assign("33600/ARQ/V34/LAPM/V42BIS");
    table_->rows[0].mailerText.Assign("Mailer 2.60");
    table_->rows[1].connectText.Assign("2400");
    // This text has 48 characters, just as many as the column is wide. One more would push the
    // right border out, since %-48s pads but does not cut.
    table_->rows[1].mailerText.Assign("MegaMailer/Win32 2.11.0 (beta 7) + FidoIP module");
  }

  testing::ScopedTempDir dir_;
  std::unique_ptr<SessionTable> table_ = std::make_unique<SessionTable>();
};

TEST_F(ConnectReportTest, OwnFileHoldsOnlyTheTableAndIsMadeAnew) {
  FillTwoSessions();
  testing::WriteFile("condat3.mlx", "old text of an earlier run\r\n");
  ASSERT_TRUE(WriteTextFile("condat3.mlx", TextWriter::Mode::kWrite,
                            [&](TextWriter& file) { WriteConnectReport(*table_, file); }));
  EXPECT_EQ(GoldenReport("connect.txt"), testing::ReadFile("condat3.mlx"));
}

TEST_F(ConnectReportTest, AppendsToTheMainReport) {
  FillTwoSessions();
  testing::WriteFile("logdata.mlx", "summary\r\n");
  ASSERT_TRUE(WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend,
                            [&](TextWriter& file) { WriteConnectReport(*table_, file); }));
  EXPECT_EQ("summary\r\n" + GoldenReport("connect.txt"), testing::ReadFile("logdata.mlx"));
}

// WriteConnectReport raises a last row below 0 to 0, so its loop still prints row 0 once, with
// both lines empty, and closes with the bottom frame.
TEST_F(ConnectReportTest, WindowWithoutSessionsShowsOnePairOfEmptyLines) {
  testing::FillTable(*table_, {});
  ASSERT_TRUE(WriteTextFile("conndata.mlx", TextWriter::Mode::kWrite,
                            [&](TextWriter& file) { WriteConnectReport(*table_, file); }));
  EXPECT_EQ(GoldenReport("connect_empty.txt"), testing::ReadFile("conndata.mlx"));
}

TEST_F(ConnectReportTest, FailsWhenTheFileCannotBeCreated) {
  testing::FillTable(*table_, {});
  // A directory holding the name keeps the file from being opened for writing, whatever the user's
  // rights.
  std::filesystem::create_directory("conndata.mlx");
  EXPECT_FALSE(WriteTextFile("conndata.mlx", TextWriter::Mode::kWrite,
                             [&](TextWriter& file) { WriteConnectReport(*table_, file); }));
}

}  // namespace
}  // namespace quorvane
