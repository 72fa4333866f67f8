/*
 * Runs MatchBbsSessions on a fresh table and a small Max log, then reads back the type, address,
 * speed and byte counts of the rows. The log comes from Session, from literal lines or from a file
 * under kDataDir, and its columns matter: date at 2, hour at 9, event at 18, name at 23. Rows of
 * one call are served in table order and share a resume position that moves past each finished
 * session, so the order of the AddRow calls is part of a test.
 */
#include "bbs/bbs_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session_rows.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

const std::string kDataDir = std::string(QUORVANE_SOURCE_DIR) + "/tests/data/bbs/";

// A fresh directory per test for the BBS logs written from the cases.
class BbsLogTest : public ::testing::Test {
 protected:
  // Each call reuses the name max.log, so the loops over cases rely on the old content being
  // replaced. The relative name and the returned path agree only while WriteFile writes into dir_.
  std::string WriteLog(const std::string& bytes) {
    testing::WriteFile("max.log", bytes);
    return dir_.path() + "/max.log";
  }

  testing::ScopedTempDir dir_;
};

// The default connect text starts with 28800, the speed Session writes, so a row passes the speed
// check unless the test picks another.
SessionRecord& AddRow(SessionTable& table, const char* start, const char* end, const char* address,
                      const char* connect = "28800/ARQ/V34", char type = 'i') {
  testing::TestRow fields{type, start, end, address};
  fields.connect = connect;
  return testing::AddRow(table, fields);
}

// One BBS session of a caller at 28800 baud on the given date and time.
std::string Session(const std::string& date, const std::string& time, const std::string& name = "Ivan Petrov") {
  // clang-format off
  const std::string stamp = date + " " + time + " MAX  ";
  // clang-format on
  return "+ " + stamp + "Begin, v3.01 (task 1)\n" + "+ " + stamp + "Connected at 28800 baud\n" + "= " + stamp + name +
         " calling\n" + "+ " + stamp + "End, " + name + " off-line\n";
}

// The row 14:05:10 to 14:20:00 means hours 14 to 14, so a begin at 14:59:59 matches although it
// falls after the row's end.
TEST_F(BbsLogTest, OnlyTheHoursOfTheRowBoundTheBeginLine) {
  struct Case {
    const char* start;
    const char* end;
    const char* begin;
    bool matched;
  } cases[] = {
      {"14:05:10", "14:20:00", "14:59:59", true},
      {"14:05:10", "14:20:00", "14:00:00", true},
      {"14:05:10", "14:20:00", "13:59:59", false},
      {"14:05:10", "14:20:00", "15:00:00", false},
      {"13:55:00", "15:10:00", "15:30:00", true},
      // The start hour lies above the end hour: nothing can match.
      {"23:50:00", "00:10:00", "23:55:00", false},
      {"23:50:00", "00:10:00", "00:05:00", false},
  };
  for (const Case& c : cases) {
    SessionTable table;
    AddRow(table, c.start, c.end, "Terminal Call");
    MatchBbsSessions(table, 5, 1, WriteLog(Session("05 Jan", c.begin)));
    const SessionRecord& row = table.rows[0];
    SCOPED_TRACE(std::string(c.start) + "-" + c.end + " begin " + c.begin);
    EXPECT_EQ(c.matched ? SessionKind::kBbs : SessionKind::kIncoming, row.sessionType);
    EXPECT_EQ(c.matched ? "Ivan Petrov       " : "Terminal Call", row.address.view());
  }
}

// Every log date here has six characters, so a wrong one fails the comparison with the key and
// does not shift the hour or event out of its column.
TEST_F(BbsLogTest, DateKeyHasTwoDigitsAndTheEnglishMonth) {
  struct Case {
    int day;
    int month;
    const char* logDate;
    bool matched;
  } cases[] = {
      {5, 1, "05 Jan", true},  {5, 1, " 5 Jan", false},  {5, 1, "5 Jan ", false}, {5, 2, "05 Jan", false},
      {6, 1, "05 Jan", false}, {31, 12, "31 Dec", true}, {17, 9, "17 Sep", true}, {17, 9, "17 sep", false},
  };
  for (const Case& c : cases) {
    SessionTable table;
    AddRow(table, "14:05:10", "14:20:00", "Terminal Call");
    MatchBbsSessions(table, c.day, c.month, WriteLog(Session(c.logDate, "14:06:00")));
    SCOPED_TRACE(std::string(c.logDate) + " for " + std::to_string(c.day) + "." + std::to_string(c.month));
    EXPECT_EQ(c.matched ? SessionKind::kBbs : SessionKind::kIncoming, table.rows[0].sessionType);
  }
}

// The 25 characters of the Konstantinovich name lose their last seven, and the 10 of "Ivan Petro"
// gain eight blanks.
TEST_F(BbsLogTest, CallerNameIsPaddedOrCutTo18Characters) {
  struct Case {
    const char* name;
    const char* address;
  } cases[] = {
      {"Ivan Petro", "Ivan Petro        "},
      {"Aleksandr Konstantinovich", "Aleksandr Konstant"},
      {"Exactly Eighteen C", "Exactly Eighteen C"},
  };
  for (const Case& c : cases) {
    SessionTable table;
    AddRow(table, "14:05:10", "14:20:00", "Terminal Call");
    MatchBbsSessions(table, 5, 1, WriteLog(Session("05 Jan", "14:06:00", c.name)));
    EXPECT_EQ(c.address, table.rows[0].address.view()) << c.name;
  }
}

TEST_F(BbsLogTest, DayLogFillsTheRowsInTableOrderFromTheResumePosition) {
  SessionTable table;
  AddRow(table, "10:04:50", "10:20:00", "Terminal Call", "28800/ARQ/V34");
  // An address other than "Terminal Call" keeps this row out of the matching, so it does not move
  // the resume position.
  AddRow(table, "10:21:00", "10:25:00", "2:5020/1", "28800/ARQ/V34");
  // Without the resume position this row would take the first BBS session.
  AddRow(table, "10:30:00", "10:45:00", "Terminal Call", "28800/V42");
  // Stays incoming as long as day.log has no begin line of 05 Jan at hour 11 past the resume
  // position.
  AddRow(table, "11:10:00", "11:15:00", "Terminal Call", "28800");
  MatchBbsSessions(table, 5, 1, kDataDir + "day.log");

  const SessionRecord& ivan = table.rows[0];
  EXPECT_EQ(SessionKind::kBbs, ivan.sessionType);
  EXPECT_EQ("Ivan Petrov       ", ivan.address.view());
  // The mean, not the sum: the end line divides the added CPS values by their count.
  EXPECT_FLOAT_EQ(1600, ivan.cps);
  EXPECT_FLOAT_EQ(45000, ivan.bytesSent);
  EXPECT_FLOAT_EQ(12000, ivan.bytesReceived);
  EXPECT_TRUE(ivan.passwordMark.empty());

  const SessionRecord& mail = table.rows[1];
  EXPECT_EQ(SessionKind::kIncoming, mail.sessionType);
  EXPECT_EQ("2:5020/1", mail.address.view());

  const SessionRecord& petr = table.rows[2];
  EXPECT_EQ(SessionKind::kBbs, petr.sessionType);
  EXPECT_EQ("Petr Sidorov      ", petr.address.view());  // carrier dropped after the name
  EXPECT_EQ("?!", petr.passwordMark.view());
  // With no speed counted the end line skips the division, as 0 / 0 would leave a NaN here.
  EXPECT_FLOAT_EQ(0, petr.cps);
  EXPECT_FLOAT_EQ(0, petr.bytesSent);

  const SessionRecord& none = table.rows[3];
  EXPECT_EQ(SessionKind::kIncoming, none.sessionType);
  EXPECT_EQ("Terminal Call", none.address.view());
}

// The drop line renames the row only while its address is still "Terminal Call". Unlike a caller's
// name, the text is not padded to 18 characters.
TEST_F(BbsLogTest, CarrierDroppedBeforeTheNameNamesTheRow) {
  SessionTable table;
  AddRow(table, "14:05:10", "14:20:00", "Terminal Call");
  MatchBbsSessions(table, 5, 1,
                   WriteLog("+ 05 Jan 14:06:00 MAX  Begin, v3.01 (task 1)\n"
                            "+ 05 Jan 14:06:01 MAX  Connected at 28800 baud\n"
                            "! 05 Jan 14:06:30 MAX  Caller dropped carrier\n"
                            "+ 05 Jan 14:06:30 MAX  End, off-line\n"));
  EXPECT_EQ(SessionKind::kBbs, table.rows[0].sessionType);
  EXPECT_EQ("Carrier Dropped", table.rows[0].address.view());
}

// The begin line sets the type at once. The connect line then compares 14400 with the row's 28800
// and goes back to looking for a begin line, so the name, CPS and DL lines after it are ignored,
// but nothing resets the type.
TEST_F(BbsLogTest, SpeedMismatchUndoesTheMatchButNotTheMark) {
  const std::string other =
      "+ 05 Jan 14:06:00 MAX  Begin, v3.01 (task 2)\n"
      "+ 05 Jan 14:06:01 MAX  Connected at 14400 baud\n"
      "= 05 Jan 14:06:09 MAX  Somebody Else calling\n"
      ": 05 Jan 14:07:00 MAX  CPS: 1200 (5000 bytes)\n"
      ": 05 Jan 14:07:00 MAX  DL-Z C:\\FILES\\A.ZIP\n"
      "+ 05 Jan 14:08:00 MAX  End, Somebody Else off-line\n";
  {
    SessionTable table;
    AddRow(table, "14:05:10", "14:20:00", "Terminal Call", "28800/ARQ/V34");
    MatchBbsSessions(table, 5, 1, WriteLog(other));
    const SessionRecord& row = table.rows[0];
    EXPECT_EQ(SessionKind::kBbs, row.sessionType);
    EXPECT_EQ("Terminal Call", row.address.view());
    EXPECT_FLOAT_EQ(0, row.cps);
    EXPECT_FLOAT_EQ(0, row.bytesSent);
  }
  {
    SessionTable table;
    AddRow(table, "14:05:10", "14:20:00", "Terminal Call", "28800/ARQ/V34");
    // The same reading goes on after the mismatch, so the 14:10:00 session at 28800 baud still
    // serves this row.
    MatchBbsSessions(table, 5, 1, WriteLog(other + Session("05 Jan", "14:10:00")));
    EXPECT_EQ("Ivan Petrov       ", table.rows[0].address.view());
  }
}

// The first CPS line has no "(", so the DL line after it finds nothing pending. 7000 then becomes
// pending, 9999 is ignored because a count already waits, and the UL line takes the 7000 as
// received. The last DL line again finds nothing. All three speeds count: (1000 + 2000 + 3000) / 3
// = 2000.
TEST_F(BbsLogTest, ByteCountNeedsParenthesesAndWaitsForItsTransferLine) {
  SessionTable table;
  AddRow(table, "14:05:10", "14:20:00", "Terminal Call");
  MatchBbsSessions(table, 5, 1,
                   WriteLog("+ 05 Jan 14:06:00 MAX  Begin, v3.01 (task 1)\n"
                            ": 05 Jan 14:07:00 MAX  CPS: 1000 no count\n"
                            ": 05 Jan 14:07:00 MAX  DL-Z C:\\FILES\\A.ZIP\n"
                            // The first count stays pending until a transfer line takes it.
                            ": 05 Jan 14:08:00 MAX  CPS: 2000 (7000 bytes)\n"
                            ": 05 Jan 14:09:00 MAX  CPS: 3000 (9999 bytes)\n"
                            ": 05 Jan 14:09:00 MAX  UL-Z C:\\UPLOAD\\B.ZIP\n"
                            ": 05 Jan 14:09:30 MAX  DL-Z C:\\FILES\\C.ZIP\n"
                            "+ 05 Jan 14:10:00 MAX  End, off-line\n"));
  const SessionRecord& row = table.rows[0];
  EXPECT_FLOAT_EQ(0, row.bytesSent);
  EXPECT_FLOAT_EQ(7000, row.bytesReceived);
  EXPECT_FLOAT_EQ(2000, row.cps);
}

// Only an end line divides by the count, so 1500 + 1700 stays 3200 when the log runs out first.
TEST_F(BbsLogTest, SessionWithoutEndLeavesTheSpeedsUndivided) {
  SessionTable table;
  AddRow(table, "14:05:10", "14:20:00", "Terminal Call");
  MatchBbsSessions(table, 5, 1,
                   WriteLog("+ 05 Jan 14:06:00 MAX  Begin, v3.01 (task 1)\n"
                            ": 05 Jan 14:07:00 MAX  CPS: 1500 (100 bytes)\n"
                            ": 05 Jan 14:08:00 MAX  CPS: 1700 (200 bytes)\n"));
  EXPECT_EQ(SessionKind::kBbs, table.rows[0].sessionType);
  EXPECT_FLOAT_EQ(3200, table.rows[0].cps);
}

// The name line ends at "Ivan" and so lacks its closing "calling", which leaves the address alone.
// The CPS line keeps its speed but loses the parenthesis, so the DL line has no count to add.
TEST_F(BbsLogTest, ZeroByteEndsTheExaminedText) {
  SessionTable table;
  AddRow(table, "14:05:10", "14:20:00", "Terminal Call");
  constexpr char kLog[] =
      "+ 05 Jan 14:06:00 MAX  Begin, v3.01 (task 1)\n"
      "= 05 Jan 14:06:09 MAX  Ivan\0 Petrov calling\n"
      ": 05 Jan 14:07:00 MAX  CPS: 1500\0 (45000 bytes)\n"
      ": 05 Jan 14:07:00 MAX  DL-Z C:\\FILES\\A.ZIP\n"
      "+ 05 Jan 14:10:00 MAX  End, off-line\n";
  // The explicit length carries the embedded zeros into the string; a plain pointer would stop at
  // the first. The minus one drops the literal's own terminator.
  MatchBbsSessions(table, 5, 1, WriteLog(std::string(kLog, sizeof kLog - 1)));
  const SessionRecord& row = table.rows[0];
  EXPECT_EQ(SessionKind::kBbs, row.sessionType);
  EXPECT_EQ("Terminal Call", row.address.view());
  EXPECT_FLOAT_EQ(1500, row.cps);
  EXPECT_FLOAT_EQ(0, row.bytesSent);
}

TEST_F(BbsLogTest, WindowAcrossMidnightIsMatchedInTwoCalls) {
  SessionTable table;
  AddRow(table, "23:40:30", "23:53:00", "Terminal Call");
  AddRow(table, "00:20:40", "00:31:00", "Terminal Call");
  const std::string log = kDataDir + "midnight.log";

  MatchBbsSessions(table, 31, 12, log);
  EXPECT_EQ("Olga Smirnova     ", table.rows[0].address.view());
  EXPECT_EQ("Terminal Call", table.rows[1].address.view());
  EXPECT_EQ(SessionKind::kIncoming, table.rows[1].sessionType);

  // A new call reads from the top of the log with a new date key. The first row now bears a name
  // instead of "Terminal Call", so it is passed over and keeps it.
  MatchBbsSessions(table, 1, 1, log);
  EXPECT_EQ("Olga Smirnova     ", table.rows[0].address.view());
  EXPECT_EQ(SessionKind::kBbs, table.rows[1].sessionType);
  EXPECT_EQ("Boris Orlov       ", table.rows[1].address.view());
}

TEST_F(BbsLogTest, LogThatDoesNotOpenChangesNothing) {
  // Whether or not a directory opens, it is no regular file, so the call returns before touching
  // the table.
  for (const std::string& path : {dir_.path() + "/missing.log", dir_.path(), std::string()}) {
    SessionTable table;
    AddRow(table, "14:05:10", "14:20:00", "Terminal Call");
    MatchBbsSessions(table, 5, 1, path);
    EXPECT_EQ(SessionKind::kIncoming, table.rows[0].sessionType) << path;
    EXPECT_EQ("Terminal Call", table.rows[0].address.view()) << path;
  }
}

// Rows that no begin line can serve, left of the resume position or at
// hours without one, are passed over and leave the search of the rows after
// them where it was.
TEST_F(BbsLogTest, UnmatchedRowsAmongMatchedOnesChangeNothing) {
  // The order is that of the file, not of time: hour 10 comes again after hour 12. The index holds
  // only Vera's begin line for hour 10, yet the first row of that hour gets Anna, because the log
  // is read forward from the resume position.
  const std::string log = Session("05 Jan", "09:05:00", "Early Bird") + Session("05 Jan", "10:10:00", "Anna Orlova") +
                          Session("04 Jan", "12:00:00", "Other Day") + Session("05 Jan", "12:05:00", "Boris Gromov") +
                          Session("05 Jan", "10:40:00", "Vera Lisina");
  SessionTable table;
  struct Expected {
    const char* start;
    const char* end;
    const char* address;
  };
  std::vector<Expected> rows;
  auto unmatched = [&](const char* start, const char* end) {
    for (int i = 0; i < 100; ++i) rows.push_back({start, end, "Terminal Call"});
  };
  unmatched("03:00:00", "03:30:00");
  rows.push_back({"10:00:00", "10:30:00", "Anna Orlova       "});
  // Its only begin line was passed by the row before.
  rows.push_back({"09:00:00", "09:30:00", "Terminal Call"});
  unmatched("13:00:00", "13:10:00");
  // "Other Day" also begins at hour 12 and stands earlier, but its 04 Jan fails the date key.
  rows.push_back({"12:00:00", "12:20:00", "Boris Gromov      "});
  unmatched("11:00:00", "11:59:00");
  rows.push_back({"10:00:00", "10:59:00", "Vera Lisina       "});
  // Vera's end line closes the log, so the resume position now lies past every begin line.
  unmatched("10:00:00", "12:59:00");
  // Rows are added in the order of the list, since the loop below compares the two by index.
  for (const Expected& e : rows) AddRow(table, e.start, e.end, "Terminal Call");
  MatchBbsSessions(table, 5, 1, WriteLog(log));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SessionRecord& row = table.rows[i];
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(rows[i].address, row.address.view());
    const bool matched = std::string(rows[i].address) != "Terminal Call";
    EXPECT_EQ(matched ? SessionKind::kBbs : SessionKind::kIncoming, row.sessionType);
  }
}

}  // namespace
}  // namespace quorvane
