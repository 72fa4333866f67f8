// The window's sessions as a CSV file (+e), through whole runs: every kind of
// row, the dates of a window over midnight, a Russian log, quoting, the line
// number in the name, and the cases that write no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "support/csv_reader.h"
#include "support/day_fixture.h"
#include "support/report_bytes.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::ReadFile;
using testing::ToReportBytes;
using testing::WriteFile;
using Fields = testing::CsvFields;

// Runs the whole program on small logs and compares the CSV file it leaves with records written
// out by hand. A test writes a log and a configuration, runs with a fixed command line, and then
// reads the file back through Records, which hands this header to the strict reader. The column
// positions used as plain numbers in the tests are positions in this list: 0 is the date, 5 the
// address and 12 the mailer. A log line carries no year, so the expected years depend on the clock
// that the run is given.
const Fields kHeader = {"date",     "start",          "end",        "duration_s", "kind",    "address", "crash_poll",
                        "password", "bytes_received", "bytes_sent", "cps",        "connect", "mailer"};

// A day with a mail session of each direction (the outgoing one never
// ends), a handshake failure, a human caller found in the BBS log, the
// terminal emulator and a fax of the configuration's own.
constexpr char kDayMail[] =
    "15/03 01:10:05 * Incoming call: CONNECT 33600/ARQ/V34\n"
    "15/03 01:10:09 2:5020/52 using Mailer \"Best\", 2.60\n"
    "15/03 01:10:10 Password protected session\n"
    "15/03 01:10:20 ZR-ZAP A.ZIP 20000 bytes, 2000 cps\n"
    "15/03 01:11:05 ■ 2:5020/52, bytes 20000/4000, time 01:00\n"
    "15/03 02:00:00 * Outgoing call: CONNECT 31200/ARQ\n"
    "15/03 02:00:04 2:5020/1 using FrontDoor 2.32.mL\n"
    "15/03 02:00:30 * Incoming call: CONNECT 2400/REL\n"
    "15/03 02:00:47 Handshake failure\n";
// The second half comes from the shared fixture and supplies records 3 to 5 below, so a change of
// that text has to be followed in kDayRecords.
const std::string kDayLog = std::string(kDayMail) + testing::kDayHumanTerminalAndFax;

// The records of the day, written from the log above: bytes received and
// sent from the summary lines, the speed from the transfer lines.
const std::vector<Fields> kDayRecords = {
    {"2026-03-15", "01:10:05", "01:11:05", "60", "incoming", "2:5020/52", "0", "passw", "20000", "4000", "2000",
     "33600/ARQ/V34", "Mailer \"Best\", 2.60"},
    {"2026-03-15", "02:00:00", "", "", "unended", "2:5020/1", "0", "", "0", "0", "0", "31200/ARQ", "FrontDoor 2.32.mL"},
    {"2026-03-15", "02:00:30", "02:00:47", "17", "incoming", "Handshake failure", "0", "", "0", "0", "0", "2400/REL",
     ""},
    {"2026-03-15", "10:05:00", "10:20:00", "900", "bbs", "Ivan Petrov", "0", "", "0", "45000", "1500", "28800/ARQ/V34",
     ""},
    {"2026-03-15", "20:00:00", "20:00:18", "18", "terminal", "Terminal Emulator", "0", "", "0", "0", "0", "", ""},
    {"2026-03-15", "21:00:00", "21:03:10", "190", "process", "Fax", "0", "", "0", "0", "0", "", ""},
};

// GoogleTest builds a new fixture object for each test, so files and reports of one test are not
// there for the next. Runs within one test share the directory, and several tests rely on that.
class CsvRunTest : public ::testing::Test {
 protected:
  // The log is the same in each test that calls this; only the configuration's text and its file
  // name vary, the latter for the run with a line number.
  void WriteDay(const std::string& config = testing::kDayConfig, const std::string& configName = "quorvane.cfg") {
    testing::WriteDayFiles(kDayLog, config, configName);
  }
  // For tests that need only a completed run. Those that set the clock or check the status
  // themselves call RunCaptured.
  testing::Captured RunOk(const std::vector<std::string>& args) { return testing::RunCompleted(args); }

  // The records after the header of a CSV file, read back strictly.
  std::vector<Fields> Records(const std::string& name) { return testing::RecordsAfterHeader(ReadFile(name), kHeader); }

  // Has to outlive the test body, because the outputs are read back after the run has ended.
  testing::ScopedTempDir dir_;
};

// The second session has no summary line before the next call comes at 02:00:30, so its end and
// duration are expected empty and its kind is "unended". The others take the difference of their
// times, such as 01:11:05 less 01:10:05 for 60.
TEST_F(CsvRunTest, DayWithEveryKindOfRow) {
  WriteDay();
  RunOk({"day.log", "/d=15.03", "+e"});
  EXPECT_EQ(kDayRecords, Records("logdata.csv"));
  // The mailer's quote and comma are quoted, and only that field is.
  const testing::CsvFile csv = testing::ReadStrictCsv(ReadFile("logdata.csv"));
  // Stops here if the file does not parse, since the loop indexes into its records and their
  // quoted flags.
  ASSERT_TRUE(csv.ok());
  // These records still include the header at index 0, so i == 1 is the first session, which
  // Records returns as row 0.
  for (std::size_t i = 0; i < csv.records.size(); ++i) {
    for (std::size_t f = 0; f < kHeader.size(); ++f)
      EXPECT_EQ(i == 1 && f == 12, csv.records[i].quoted[f]) << "record " << i << " field " << f;
  }
  // Looks at the raw bytes, because a parsed field no longer shows the doubled quotes or the CRLF
  // at the end of the row.
  EXPECT_NE(std::string::npos, ReadFile("logdata.csv").find(",\"Mailer \"\"Best\"\", 2.60\"\r\n"));
}

TEST_F(CsvRunTest, HiddenBbsUsersStayHidden) {
  WriteDay();
  RunOk({"day.log", "/d=15.03", "+e", "+b(-s)"});
  // Row 3 is the human caller, whose address would read "Ivan Petrov" without the (-s). The at()
  // calls throw if the row is absent instead of reading past the end.
  EXPECT_EQ("BBS call", Records("logdata.csv").at(3).at(5));
}

TEST_F(CsvRunTest, StatisticFileAndConsoleAreTheSameWithAndWithoutTheOption) {
  WriteDay();
  const testing::Captured without = RunOk({"day.log", "/d=15.03", "+a", "+l", "/c=600"});
  // Kept in memory now, because the second run writes a report under the same name.
  const std::string report = ReadFile("logdata.mlx");
  // Has to be checked before the second run, which creates this file.
  EXPECT_FALSE(testing::FileExists("logdata.csv"));
  const testing::Captured with = RunOk({"day.log", "/d=15.03", "+a", "+l", "/c=600", "+E"});
  EXPECT_EQ(report, ReadFile("logdata.mlx"));
  EXPECT_EQ(without.console.out, with.console.out);
  EXPECT_EQ(without.console.direct, with.console.direct);
  // Shows that +E took effect; without this check, equal reports would prove nothing. The capital
  // letter also covers the other spelling of the option.
  EXPECT_EQ(kDayRecords.size(), Records("logdata.csv").size());
}

TEST_F(CsvRunTest, TheStringLineCanAskForIt) {
  // The command line below has no +e, so the CSV file can come only from this configuration line.
  WriteDay(std::string(testing::kDayConfig) + "String +E -g\n");
  RunOk({"day.log", "/d=15.03"});
  EXPECT_EQ(kDayRecords, Records("logdata.csv"));
}

TEST_F(CsvRunTest, EveryRunRewritesTheFile) {
  WriteDay();
  RunOk({"day.log", "/d=15.03", "+e"});
  // The first run left six rows. The sessions from 10:05 on are three, so appending would give
  // nine rows, and a rewrite gives just these three.
  RunOk({"day.log", "/d=15.03", "/t=10:00-23:59", "+e"});
  EXPECT_EQ((std::vector<Fields>{kDayRecords[3], kDayRecords[4], kDayRecords[5]}), Records("logdata.csv"));
  // A window without sessions leaves the header alone.
  RunOk({"day.log", "/d=15.03", "/t=05:00-06:00", "+e"});
  // Compared as whole bytes, so that a stray blank line or a row of an earlier run would show. The
  // window lies between the failed handshake at 02:00:47 and the caller at 10:05.
  EXPECT_EQ(
      "date,start,end,duration_s,kind,address,crash_poll,password,bytes_received,bytes_sent,cps,connect,mailer\r\n",
      ReadFile("logdata.csv"));
}

TEST_F(CsvRunTest, WindowOverMidnightDatesEachRowByItsHalf) {
  // Analysed on 15 March 2026, so New Year's Eve is the one of 2025.
  WriteFile("quorvane.cfg", "");
  WriteFile("night.log", ToReportBytes("31/12 22:59:00 * Incoming call: CONNECT 33600\n"
                                       "31/12 22:59:50 ■ 2:5020/9, bytes 1/1, time 00:50\n"
                                       "31/12 23:10:00 * Incoming call: CONNECT 33600\n"
                                       "31/12 23:10:04 2:5020/52 using Mailer 2.60\n"
                                       "31/12 23:11:00 ■ 2:5020/52, bytes 100/200, time 00:56\n"
                                       "31/12 23:59:50 * Outgoing call: CONNECT 33600\n"
                                       "31/12 23:59:54 2:5020/1 using FrontDoor 2.32.mL\n"
                                       "01/01 00:00:30 ■ 2:5020/1, bytes 0/300, time 00:36\n"
                                       "01/01 01:00:00 * Incoming call: CONNECT 33600\n"
                                       "01/01 01:00:04 2:5020/3 using Mailer 2.60\n"
                                       "01/01 01:01:00 ■ 2:5020/3, bytes 400/0, time 00:56\n"
                                       "01/01 05:00:00 * Incoming call: CONNECT 33600\n"));
  // The window's end is earlier than its start, so it runs on into 1 January. Of the five calls,
  // the one at 22:59 comes too early and the one at 05:00 too late, which leaves three.
  RunOk({"night.log", "/d=31.12", "/t=23:00-02:00", "+e"});
  const std::vector<Fields> records = Records("logdata.csv");
  // The helper below indexes without a check, so a wrong number of rows must end the test here.
  ASSERT_EQ(3u, records.size());
  const auto field = [&](std::size_t row, std::size_t column) { return records[row][column]; };
  // Column 4, the kind, is left out of these comparisons. The duration is worked out across
  // midnight as well: from 23:59:50 to 00:00:30 is 10 and 30 seconds, hence 40 in the next check.
  EXPECT_EQ((Fields{"2025-12-31", "23:10:00", "23:11:00", "60", "2:5020/52"}),
            (Fields{field(0, 0), field(0, 1), field(0, 2), field(0, 3), field(0, 5)}));
  // The session over midnight keeps the date it started on.
  EXPECT_EQ((Fields{"2025-12-31", "23:59:50", "00:00:30", "40", "2:5020/1"}),
            (Fields{field(1, 0), field(1, 1), field(1, 2), field(1, 3), field(1, 5)}));
  // A session that starts after midnight takes the next day's date, and here the next year with
  // it.
  EXPECT_EQ((Fields{"2026-01-01", "01:00:00", "01:01:00", "60", "2:5020/3"}),
            (Fields{field(2, 0), field(2, 1), field(2, 2), field(2, 3), field(2, 5)}));
}

TEST_F(CsvRunTest, TheLeapDayIsAnalysedAndFollows28February) {
  WriteFile("quorvane.cfg", "");
  // One log with a session on each of three days, so that the clock and the window alone decide
  // which of them appear.
  WriteFile("leap.log", ToReportBytes("28/02 23:10:00 * Incoming call: CONNECT 33600\n"
                                      "28/02 23:10:04 2:5020/52 using Mailer 2.60\n"
                                      "28/02 23:11:00 ■ 2:5020/52, bytes 100/200, time 00:56\n"
                                      "29/02 01:00:00 * Incoming call: CONNECT 33600\n"
                                      "29/02 01:00:04 2:5020/3 using Mailer 2.60\n"
                                      "29/02 01:01:00 ■ 2:5020/3, bytes 400/0, time 00:56\n"
                                      "01/03 01:00:00 * Incoming call: CONNECT 33600\n"
                                      "01/03 01:00:04 2:5020/4 using Mailer 2.60\n"
                                      "01/03 01:01:00 ■ 2:5020/4, bytes 400/0, time 00:56\n"));
  // Returns "date address" for each row. It can be called repeatedly in one directory because each
  // run rewrites logdata.csv.
  const auto datesAndAddresses = [&](const std::vector<std::string>& args, const LocalTime& now) {
    testing::RunSetup setup;
    setup.now = now;
    const testing::Captured run = testing::RunCaptured(args, setup);
    EXPECT_EQ(kExitCompleted, run.status);
    std::vector<std::string> out;
    for (const Fields& r : Records("logdata.csv")) out.push_back(r[0] + " " + r[5]);
    return out;
  };
  LocalTime march1st2028 = testing::FixedNow();
  march1st2028.day = 1;
  march1st2028.month = 3;
  march1st2028.year = 2028;
  // The text is a field of its own and does not follow from the numbers, so both must be changed
  // together for the clock to be consistent.
  march1st2028.calendarText = "Wed Mar  1 10:00:00 2028";
  LocalTime march1st2027 = march1st2028;
  march1st2027.year = 2027;
  march1st2027.calendarText = "Mon Mar  1 10:00:00 2027";

  // With /d=auto on 1 March the day before is analysed, which in 2028 is the leap day.
  EXPECT_EQ((std::vector<std::string>{"2028-02-29 2:5020/3"}),
            datesAndAddresses({"leap.log", "/d=auto", "+e"}, march1st2028));
  // The night after 28 February ends on the 29th in 2028, so the session of 1 March stays out.
  EXPECT_EQ((std::vector<std::string>{"2028-02-28 2:5020/52", "2028-02-29 2:5020/3"}),
            datesAndAddresses({"leap.log", "/d=28.02", "/t=22:00-06:00", "+e"}, march1st2028));
  // The same command in 2027 goes from the 28th straight to 1 March, and the log's lines of 29
  // February are passed over.
  EXPECT_EQ((std::vector<std::string>{"2027-02-28 2:5020/52", "2027-03-01 2:5020/4"}),
            datesAndAddresses({"leap.log", "/d=28.02", "/t=22:00-06:00", "+e"}, march1st2027));
  // The leap day still accepted in a year without one: the last leap year's.
  EXPECT_EQ((std::vector<std::string>{"2024-02-29 2:5020/3"}),
            datesAndAddresses({"leap.log", "/d=29.02", "+e"}, march1st2027));
}

TEST_F(CsvRunTest, RussianLogGivesUtf8Names) {
  // Inputs are written in the report's byte encoding, while the expected records below are UTF-8.
  // The Define_1 phrase is found in the line of 14:00:00, and the row shows the 1_Name text in its
  // place.
  WriteFile("quorvane.cfg", ToReportBytes("@RUS\nBBSType MAX\nBBSLog max.log\n"
                                          "Define_1 \"Факс принят\"\n1_Name \"Факс\"\n"));
  WriteFile("ru.log", ToReportBytes("15/03 02:10:00 * Входящий звонок: CONNECT 31200/ARQ/V34\n"
                                    "15/03 02:10:04 2:5020/1042 использует Почтальон 1.0\n"
                                    "15/03 02:10:05 Сессия защищена паролем\n"
                                    "15/03 02:11:30 ■ 2:5020/1042, байт 18211/4406, время 01:26\n"
                                    "15/03 10:05:00 * Входящий звонок: CONNECT 28800/ARQ\n"
                                    "15/03 10:05:01 Звонок пользователя BBS.\n"
                                    "15/03 10:20:00 Возврат в T-Mail с кодом 0\n"
                                    "15/03 14:00:00 Факс принят, 3 страницы\n"
                                    "15/03 14:03:10 Ожидание звонка\n"));
  // The mailer's log says only that a BBS user called. The name comes from this log, whose caller
  // at 10:05:11 falls within the session from 10:05:00 to 10:20:00.
  WriteFile("max.log", ToReportBytes("+ 15 Mar 10:05:02 MAX  Begin, v3.01 (task 1)\n"
                                     "= 15 Mar 10:05:11 MAX  Иван Петров calling\n"
                                     "+ 15 Mar 10:19:30 MAX  End, Иван Петров off-line\n"));
  RunOk({"ru.log", "/d=15.03", "+e"});
  const std::vector<Fields> expected = {
      {"2026-03-15", "02:10:00", "02:11:30", "90", "incoming", "2:5020/1042", "0", "passw", "18211", "4406", "0",
       "31200/ARQ/V34", "Почтальон 1.0"},
      {"2026-03-15", "10:05:00", "10:20:00", "900", "bbs", "Иван Петров", "0", "", "0", "0", "0", "28800/ARQ", ""},
      {"2026-03-15", "14:00:00", "14:03:10", "190", "process", "Факс", "0", "", "0", "0", "0", "", ""},
  };
  // The speed is 0 in the mail row although bytes were received, as this log has no transfer line
  // to take a speed from.
  EXPECT_EQ(expected, Records("logdata.csv"));
}

TEST_F(CsvRunTest, LineNumberGoesIntoTheName) {
  // The configuration is found under a numbered name too: with LINE3 the run reads quorva3.cfg and
  // writes logdat3.csv.
  WriteDay(testing::kDayConfig, "quorva3.cfg");
  RunOk({"day.log", "/d=15.03", "LINE3", "+e"});
  EXPECT_EQ(kDayRecords, Records("logdat3.csv"));
  EXPECT_FALSE(testing::FileExists("logdata.csv"));
}

TEST_F(CsvRunTest, CutOnlyWritesNoFile) {
  WriteDay();
  // A file already there shows that it is neither rewritten nor emptied, which a check for absence
  // could not.
  WriteFile("logdata.csv", "kept\r\n");
  RunOk({"day.log", "/d=15.03", "+e", "+f(-s)"});
  EXPECT_EQ("kept\r\n", ReadFile("logdata.csv"));
}

TEST_F(CsvRunTest, UnwritableFileIsNamedAndTheRunGoesOn) {
  WriteDay();
  // A directory cannot be opened as a file to write, whatever the user's rights, so the failure
  // does not depend on permissions.
  std::filesystem::create_directory("logdata.csv");
  const testing::Captured run = testing::RunCaptured({"day.log", "/d=15.03", "+e"});
  EXPECT_EQ(kExitCompleted, run.status);
  const std::string message = "Error: Unable to write logdata.csv\n";
  const std::size_t at = run.console.out.find(message);
  // The next search starts at at + 1, which would wrap to 0 if the message were not found.
  ASSERT_NE(std::string::npos, at) << run.console.out;
  EXPECT_EQ(std::string::npos, run.console.out.find(message, at + 1)) << "named once";
  // The statistics report is still made after the CSV file has failed.
  EXPECT_NE(std::string::npos, ReadFile("logdata.mlx").find("Quorvane"));
}

}  // namespace
}  // namespace quorvane
