#include "reports/session_csv.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/cp866.h"
#include "support/csv_reader.h"
#include "support/session_rows.h"
#include "support/time_window.h"

namespace quorvane {
namespace {

using testing::FillTable;
using Fields = testing::CsvFields;

// A window from startHour:00 to endHour:59, completed against `today`.
TimeWindow Window(int day, int month, int startHour, int endHour, Date today = testing::kWindowToday) {
  return testing::MakeWindow(day, month, startHour, 0, endHour, 59, today);
}

class SessionCsvTest : public ::testing::Test {
 protected:
  // The records after the header, read back strictly.
  std::vector<Fields> Records(const TimeWindow& window, BbsMode bbsMode = BbsMode::kOff,
                              Date today = testing::kWindowToday) {
    text_.clear();
    AppendSessionCsv(*table_, window, today, bbsMode, text_);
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
  // Each row's date is placed against the day of the run on its own: never
  // later than today, and always a calendar date.
  struct Case {
    int day, month, startHour, endHour;
    Date today;
    const char* before;  // the date of the rows before midnight
    const char* after;   // and after it
  } cases[] = {
      {14, 3, 23, 8, {2026, 3, 15}, "2026-03-14", "2026-03-15"},
      // Run on 31 December over the New Year: the rows of 1 January can only
      // be of this year's first day; a day later a window over the same
      // night is last year's New Year's Eve and this year's first day.
      {31, 12, 22, 6, {2026, 12, 31}, "2026-12-31", "2026-01-01"},
      {31, 12, 22, 6, {2027, 1, 1}, "2026-12-31", "2027-01-01"},
      {1, 1, 22, 6, {2027, 1, 1}, "2027-01-01", "2026-01-02"},
      // A window that begins today: its next date has not come yet.
      {14, 3, 23, 8, {2026, 3, 14}, "2026-03-14", "2025-03-15"},
      // The leap day follows 28 February in a leap year only.
      {28, 2, 23, 8, {2028, 3, 1}, "2028-02-28", "2028-02-29"},
      {29, 2, 23, 8, {2028, 3, 1}, "2028-02-29", "2028-03-01"},
      {28, 2, 23, 8, {2027, 3, 1}, "2027-02-28", "2027-03-01"},
      // A leap day asked for in a year without one is the last leap year's.
      {29, 2, 23, 8, {2027, 3, 1}, "2024-02-29", "2027-03-01"},
      // No year has a 31 February: the date stays empty.
      {31, 2, 23, 8, {2028, 3, 1}, "", ""},
      // A window inside one day is all one date, whatever the hours.
      {15, 3, 0, 23, {2026, 12, 31}, "2026-03-15", "2026-03-15"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> dates;
    for (const Fields& r : Records(Window(c.day, c.month, c.startHour, c.endHour, c.today), BbsMode::kOff, c.today))
      dates.push_back(r[0]);
    EXPECT_EQ((std::vector<std::string>{c.before, c.before, c.after, c.after}), dates)
        << c.day << "." << c.month << " run on " << c.today.day << "." << c.today.month << "." << c.today.year;
  }
}

}  // namespace
}  // namespace quorvane
