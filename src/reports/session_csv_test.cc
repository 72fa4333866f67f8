#include "reports/session_csv.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/cp866.h"
#include "support/csv_reader.h"
#include "support/session_rows.h"
#include "support/windows.h"

namespace quorvane {
namespace {

using testing::FillTable;
using Fields = testing::CsvFields;

// A window from startHour:00 to endHour:59.
TimeWindow Window(int day, int month, int startHour, int endHour) {
  return testing::MakeWindow(day, month, startHour, 0, endHour, 59);
}

class SessionCsvTest : public ::testing::Test {
 protected:
  // The records after the header, read back strictly.
  std::vector<Fields> Records(const TimeWindow& window, BbsMode bbsMode = BbsMode::kOff, int year = 2026) {
    text_.clear();
    AppendSessionCsv(*table_, window, year, bbsMode, text_);
    return testing::RecordsAfterHeader(text_, {"date", "start", "end", "duration_s", "kind", "address", "crash_poll",
                                               "password", "bytes_received", "bytes_sent", "cps", "connect", "mailer"});
  }

  SessionRecord& Row(int i) { return table_->rows[static_cast<std::size_t>(i)]; }

  std::unique_ptr<SessionTable> table_ = std::make_unique<SessionTable>();
  std::string text_;
};

TEST_F(SessionCsvTest, EveryKindOfRow) {
  FillTable(*table_, {
                         {'i', "01:10:05", "01:11:05", "2:5020/52", 20000, 4000, 1500.5f, "passw ", ' ', 60},
                         {'i', "01:12:30", "01:13:00", "2:5020/52", 2.5f, 3.5f, 0, "", '!', 30},
                         {'o', "10:00:10", "10:15:10", "2:5020/1", 0, 16777217.0f, 2500, "mism  ", ' ', 900},
                         {'i', "12:00:00", "12:00:17", "Handshake failure", 0, 0, 0, "", ' ', 17},
                         {'B', "13:00:00", "13:30:00", "Ivan Petrov       ", 1024, 4096, 1600, "?!", ' ', 1800},
                         {'T', "20:00:00", "20:00:18", "Terminal Emulator", 0, 0, 0, "", ' ', 18},
                         {'p', "21:00:00", "21:05:00", "Fax              ", 0, 0, 0, "", ' ', 300},
                         {'?', "23:50:00", "23:50:00", "2:5020/1", 0, 5000, 0, "", ' ', 0},
                     });
  Row(0).connectText.Assign("33600/ARQ/V34/LAPM/V42BIS");
  Row(0).mailerText.Assign("Mailer 2.60");
  const std::vector<Fields> expected = {
      {"2026-03-15", "01:10:05", "01:11:05", "60", "incoming", "2:5020/52", "0", "passw", "20000", "4000", "1500",
       "33600/ARQ/V34/LAPM/V42BIS", "Mailer 2.60"},
      // printf rounds halves to even, as the session list shows them.
      {"2026-03-15", "01:12:30", "01:13:00", "30", "incoming", "2:5020/52", "1", "", "2", "4", "0", "", ""},
      // A float holds 16777217 as 16777216; the list prints that too.
      {"2026-03-15", "10:00:10", "10:15:10", "900", "outgoing", "2:5020/1", "0", "mism", "0", "16777216", "2500", "",
       ""},
      {"2026-03-15", "12:00:00", "12:00:17", "17", "incoming", "Handshake failure", "0", "", "0", "0", "0", "", ""},
      {"2026-03-15", "13:00:00", "13:30:00", "1800", "bbs", "Ivan Petrov", "0", "?!", "1024", "4096", "1600", "", ""},
      {"2026-03-15", "20:00:00", "20:00:18", "18", "terminal", "Terminal Emulator", "0", "", "0", "0", "0", "", ""},
      {"2026-03-15", "21:00:00", "21:05:00", "300", "process", "Fax", "0", "", "0", "0", "0", "", ""},
      // The end of a row that never ended is unknown, and so is its length.
      {"2026-03-15", "23:50:00", "", "", "unended", "2:5020/1", "0", "", "0", "5000", "0", "", ""},
  };
  EXPECT_EQ(expected, Records(Window(15, 3, 0, 23)));
}

TEST_F(SessionCsvTest, HiddenBbsUsersNameTheBbsCall) {
  FillTable(*table_, {{'B', "13:00:00", "13:30:00", "Ivan Petrov       "}, {'i', "14:00:00", "14:01:00", "2:5020/1"}});
  EXPECT_EQ("Ivan Petrov", Records(Window(15, 3, 0, 23), BbsMode::kShown)[0][5]);
  const std::vector<Fields> hidden = Records(Window(15, 3, 0, 23), BbsMode::kHidden);
  EXPECT_EQ("BBS call", hidden[0][5]);
  EXPECT_EQ("2:5020/1", hidden[1][5]);
}

TEST_F(SessionCsvTest, WindowWithoutSessionsGivesTheHeaderOnly) {
  FillTable(*table_, {});
  EXPECT_TRUE(Records(Window(15, 3, 0, 23)).empty());
  EXPECT_EQ(std::string(kSessionCsvColumns) + "\r\n", text_);
}

TEST_F(SessionCsvTest, QuotesFieldsWithCommasQuotesAndLineEnds) {
  FillTable(*table_, {{'i', "01:00:00", "01:01:00", "2:5020/1,2"}, {'o', "02:00:00", "02:01:00", "2:5020/3"}});
  Row(0).mailerText.Assign("Mailer \"Best\", 1.0");
  Row(1).connectText.Assign("33600\rV34");
  Records(Window(15, 3, 0, 23));
  const std::string first = text_.substr(text_.find("\r\n") + 2);
  EXPECT_EQ(
      "2026-03-15,01:00:00,01:01:00,0,incoming,\"2:5020/1,2\",0,,0,0,0,,\"Mailer \"\"Best\"\", 1.0\"\r\n"
      "2026-03-15,02:00:00,02:01:00,0,outgoing,2:5020/3,0,,0,0,0,\"33600\rV34\",\r\n",
      first);
}

TEST_F(SessionCsvTest, CyrillicBecomesUtf8) {
  constexpr auto kFax = Cp866("Факс-модем");
  FillTable(*table_, {{'p', "09:00:00", "09:01:00", kFax.c_str()}});
  Row(0).mailerText.Assign(Cp866("Почта ╔═╗").view());
  const std::vector<Fields> records = Records(Window(15, 3, 0, 23));
  EXPECT_EQ("Факс-модем", records[0][5]);
  EXPECT_EQ("Почта ╔═╗", records[0][12]);
}

TEST_F(SessionCsvTest, RowsAfterMidnightTakeTheFollowingDate) {
  FillTable(*table_, {
                         {'i', "23:00:00", "23:10:00", "2:5020/1"},
                         {'i', "23:59:59", "00:00:30", "2:5020/2"},
                         {'i', "00:00:00", "00:05:00", "2:5020/3"},
                         {'o', "07:59:00", "08:10:00", "2:5020/4"},
                     });
  const auto dates = [&](const TimeWindow& w, int year) {
    std::vector<std::string> out;
    for (const Fields& r : Records(w, BbsMode::kOff, year)) out.push_back(r[0]);
    return out;
  };
  EXPECT_EQ((std::vector<std::string>{"2026-03-14", "2026-03-14", "2026-03-15", "2026-03-15"}),
            dates(Window(14, 3, 23, 8), 2026));
  // Across the year's end the following date is in the next year.
  EXPECT_EQ((std::vector<std::string>{"2025-12-31", "2025-12-31", "2026-01-01", "2026-01-01"}),
            dates(Window(31, 12, 23, 8), 2025));
  // February has 28 days here, as the window itself counts them.
  EXPECT_EQ((std::vector<std::string>{"2024-02-28", "2024-02-28", "2024-03-01", "2024-03-01"}),
            dates(Window(28, 2, 23, 8), 2024));
  // A window inside one day is all one date, whatever the hours.
  EXPECT_EQ((std::vector<std::string>{"2026-03-15", "2026-03-15", "2026-03-15", "2026-03-15"}),
            dates(Window(15, 3, 0, 23), 2026));
}

}  // namespace
}  // namespace quorvane
