/*
 * Checks the bytes of the session list for both targets, with and without the crash column. Each
 * test fills the fixture's table and builds a time window; all but the last then call Write, which
 * puts the list into a file and hands back its contents for comparison with a golden report or a
 * literal. The table has to be filled before Write, which reads it as it stands.
 */
#include "reports/session_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/report_bytes.h"
#include "support/session_rows.h"
#include "support/time_window.h"

namespace quorvane {
namespace {

using testing::FillTable;
using testing::GoldenReport;
using testing::MakeWindow;
using testing::ReadFile;

class SessionListTest : public ::testing::Test {
 protected:
  // Writes the list into a fresh file and returns its bytes.
  std::string Write(const TimeWindow& window, int crashPeriod, BbsMode bbsMode, ReportTarget target,
                    int* bbsCount = nullptr) {
    // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(WriteTextFile("list.mlx", TextWriter::Mode::kWrite, [&](TextWriter& file) {
      WriteSessionList(window, *table_, crashPeriod, file, bbsMode, target, bbsCount);
    }));
    return testing::ReadFile("list.mlx");
  }

  testing::ScopedTempDir dir_;
  std::unique_ptr<SessionTable> table_ = std::make_unique<SessionTable>();
};

// A crash period of 0 leaves out the mark column, and kShown prints the BBS caller's name where
// kHidden would print BBS call.
TEST_F(SessionListTest, MainFileWithoutCrashColumnShowsEveryKindAndBbsNames) {
  FillTable(*table_, {
                         {'i', "01:10:05", "01:15:35", "2:5020/52", 12345, 677.6f, 1500, "passw ", ' '},
                         {'o', "02:00:00", "02:01:10", "2:5020/52.3", 0, 2048.4f},
                         {'T', "03:00:00", "03:20:00", "Terminal Emulator"},
                         {'?', "04:00:00", "04:00:00", "Handshake failure"},
                         {'B', "05:00:00", "05:09:59", "Ivan Petrov       ", 1024, 100000, 240, "?!"},
                     });
  EXPECT_EQ(GoldenReport("session_list_main.txt"),
            Write(MakeWindow(12, 5, 0, 0, 23, 59), 0, BbsMode::kShown, ReportTarget::kMain));
}

TEST_F(SessionListTest, CrashColumnTwoDateTitleAndBbsCallRows) {
  FillTable(*table_, {
                         {'i', "23:10:00", "23:12:00", "2:5020/52", 500, 0, 250, "passw ", ' '},
                         {'i', "23:13:00", "23:14:00", "2:5020/52", 600, 0, 300, "passw ", '!'},
                         {'B', "23:58:00", "00:03:00", "Ivan Petrov       ", 10, 20, 5, "", ' '},
                         {'B', "00:10:00", "00:11:00", "Carrier Dropped", 0, 0, 0, "?!", ' '},
                     });
  // The window opens on 31.12 at 23:00 and closes at 08:00 the next morning, so the title needs
  // its second date. The period 120 is not printed; being other than 0, it only opens the mark
  // column.
  const TimeWindow window = MakeWindow(31, 12, 23, 0, 8, 0);
  EXPECT_EQ(GoldenReport("session_list_crash.txt"), Write(window, 120, BbsMode::kHidden, ReportTarget::kMain));
}

TEST_F(SessionListTest, BbsFileListsOnlyBbsRowsCountsThemAndBlanksAnUnsetCrashMark) {
  // Written before the timing pass: the crash marks still hold the zero byte.
  FillTable(*table_, {
                         {'i', "23:10:00", "23:12:00", "2:5020/52", 500},
                         {'B', "23:58:00", "00:03:00", "Ivan Petrov       ", 10, 20, 5},
                         {'o', "00:05:00", "00:06:00", "2:5020/1"},
                         {'B', "00:10:00", "00:11:00", "Carrier Dropped", 0, 0, 0, "?!"},
                     });
  // Starts at 1 to show that the count is added to: two BBS rows make it 3.
  int count = 1;
  EXPECT_EQ(GoldenReport("session_list_bbs.txt"),
            Write(MakeWindow(7, 3, 8, 0, 8, 0), 5, BbsMode::kHidden, ReportTarget::kBbs, &count));
  EXPECT_EQ(3, count);
}

TEST_F(SessionListTest, WindowWithoutSessionsShowsOneEmptyRowWithBlankType) {
  FillTable(*table_, {});
  const std::string bytes = Write(MakeWindow(7, 3, 0, 0, 23, 59), 0, BbsMode::kOff, ReportTarget::kMain);
  EXPECT_EQ(GoldenReport("session_list_empty.txt"), bytes);
  // The blank row has no session type, and its zero byte must come out as a blank.
  EXPECT_EQ(std::string::npos, bytes.find('\0'));
}

TEST_F(SessionListTest, BbsFileWithoutBbsCallersHasTheFrameOnly) {
  FillTable(*table_, {{'i', "10:00:00", "10:05:00", "2:5020/52"}});
  int count = 0;
  const std::string bytes = Write(MakeWindow(7, 3, 0, 0, 23, 59), 0, BbsMode::kShown, ReportTarget::kBbs, &count);
  EXPECT_EQ(0, count);
  // The one session is not a BBS row, so the closing frame line follows the separator directly.
  // The title itself begins with a line break, hence the empty first line.
  EXPECT_EQ(testing::ToReportBytes("\n"
                                   "           Статистика на 07.03  время с 00:00 по 23:59 \n"
                                   "╔═════════════════╤══════════════════╤══════════╤══════════╤══════╤══════╗\n"
                                   "║      Время      │   Пользователь   │ Принято  │ Передано │ CPS  │Пароль║\n"
                                   "╟─────────────────┼──────────────────┼──────────┼──────────┼──────┼──────╢\n"
                                   "╚═════════════════╧══════════════════╧══════════╧══════════╧══════╧══════╝\n"),
            bytes);
}

TEST_F(SessionListTest, FailsWhenTheFileWasNotWritable) {
  FillTable(*table_, {});
  TextWriter file;  // never opened: the driver could not create the report
  // The call returns normally though nothing can be written; the failure comes out of Close. A
  // null count is fine, as the main target does not touch it.
  WriteSessionList(MakeWindow(7, 3, 0, 0, 23, 59), *table_, 0, file, BbsMode::kOff, ReportTarget::kMain, nullptr);
  EXPECT_FALSE(file.Close());
}

}  // namespace
}  // namespace quorvane
