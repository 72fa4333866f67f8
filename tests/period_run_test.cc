// Period runs through whole runs: the report's layout on a small fixture,
// the console, the edges of the calendar, the line number, a full day, and
// the periods and options that are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "support/csv_reader.h"
#include "support/report_bytes.h"
#include "support/report_tables.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::ToReportBytes;
using testing::WriteFile;

// Two mail sessions on 13.03; nothing on 14.03; on 15.03 a handshake
// failure, a session and its crash poll 50 seconds later, a human caller.
constexpr char kLog[] =
    "13/03 10:05:00 * Incoming call: CONNECT 33600/ARQ/V34\n"
    "13/03 10:05:04 2:5020/52 using T-Mail 2605/ZMH\n"
    "13/03 10:05:10 ZR-ZAP A.PKT 3000 bytes, 1500 cps\n"
    "13/03 10:06:00 ■ 2:5020/52, bytes 3000/1000, time 01:00\n"
    "13/03 12:05:00 * Outgoing call: CONNECT 31200/ARQ\n"
    "13/03 12:05:05 2:5020/1042 using FrontDoor 2.32\n"
    "13/03 12:05:30 ZS-ZAP B.PKT 4000 bytes, 2000 cps\n"
    "13/03 12:07:00 ■ 2:5020/1042, bytes 0/4000, time 02:00\n"
    "15/03 01:05:00 * Incoming call: CONNECT 2400/REL\n"
    "15/03 01:05:20 Handshake failure\n"
    "15/03 09:05:00 * Incoming call: CONNECT 33600/ARQ/V34\n"
    "15/03 09:05:04 2:5020/52 using T-Mail 2605/ZMH\n"
    "15/03 09:05:10 ZR-ZAP C.PKT 6000 bytes, 2500 cps\n"
    "15/03 09:05:40 ■ 2:5020/52, bytes 6000/0, time 00:40\n"
    "15/03 09:06:30 * Incoming call: CONNECT 33600/ARQ/V34\n"
    "15/03 09:06:34 2:5020/52 using T-Mail 2605/ZMH\n"
    "15/03 09:07:00 ■ 2:5020/52, bytes 0/0, time 00:30\n"
    "15/03 20:05:00 * Incoming call: CONNECT 28800/ARQ\n"
    "15/03 20:05:01 Human caller.\n"
    "15/03 20:35:00 Returned to T-Mail with errorlevel 0\n";

constexpr char kConfig[] =
    "PauseHelp NO\n"
    "Cost 2:5020/52   1.00#0.50 2.00#1.00 0\n"
    "Cost 2:5020/1042 0#0 0.60#0.30 0\n"
    "NightTime 23:00-07:00\n";

class PeriodRunTest : public ::testing::Test {
 protected:
  void WriteFixture(const std::string& config = kConfig, const std::string& configName = "quorvane.cfg") {
    WriteFile(configName, ToReportBytes(config));
    WriteFile("day.log", ToReportBytes(kLog));
  }
  testing::ScopedTempDir dir_;
};

std::string PeriodGolden(const std::string& name) {
  const std::string text = ReadFile(testing::SourcePath("tests/golden/period/" + name));
  EXPECT_FALSE(text.empty()) << name;
  return testing::ForThisBuild(ToReportBytes(text));
}

TEST_F(PeriodRunTest, ReportLayout) {
  WriteFile("plain.cfg", "PauseHelp NO\n");
  WriteFixture();
  const testing::Captured run = testing::RunCaptured({"day.log", "/d=13.03-15.03", "/c=120"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_EQ(PeriodGolden("whole_days.txt"), ReadFile("logrange.mlx"));
  // A window of each day, without crash polls, tariffs or chart: the
  // columns and parts that only they bring are left out.
  std::filesystem::rename("plain.cfg", "quorvane.cfg");
  EXPECT_EQ(kExitCompleted, testing::RunCaptured({"day.log", "/d=13.03-15.03", "/t=09:00-10:30", "-g"}).status);
  EXPECT_EQ(PeriodGolden("window_no_chart.txt"), ReadFile("logrange.mlx"));
  // A period writes its own files only.
  EXPECT_FALSE(FileExists("logdata.mlx"));
  EXPECT_FALSE(FileExists("logrange.csv"));
}

TEST_F(PeriodRunTest, ConsoleSaysWhichPeriodItRead) {
  WriteFixture();
  const testing::Captured run = testing::RunCaptured({"day.log", "/d=13.03-15.03", "/c=120"});
  EXPECT_EQ(testing::ExpectedBanner() + "InFile!!!: day.log" + std::string(61, ' ') +
                "\n"
                "\nCrashpoll Time = 2min 0sec      Don`t analyze Connect & Files data\n"
                "Period: 13.03.2026-15.03.2026, 3 days\n"
                "\n                       Read log file:\n",
            run.console.out);
  EXPECT_EQ("\r\n\r\n" + testing::Ticked("[ ] Search crash;") + testing::Ticked("[ ] Make gistogram;") +
                testing::Ticked("[ ] Calculate cost data;") + testing::Ticked("[ ] Make statistic file;") +
                testing::Ticked("[ ] Sort all data;"),
            testing::Checklist(run.console.direct));
}

TEST_F(PeriodRunTest, NightWindowWithoutChartOnLineThree) {
  WriteFixture(kConfig, "quorva3.cfg");
  const testing::Captured run =
      testing::RunCaptured({"day.log", "/D=12.03-14.03", "/t=22:00-06:00", "-g", "+e", "line3"});
  EXPECT_EQ(kExitCompleted, run.status);
  const std::string report = ReadFile("logran3.mlx");
  EXPECT_EQ(ToReportBytes("\n     Статистика за 12.03-14.03  время с 22:00 по 06:00 \n"),
            report.substr(0, report.find("\r\n", 2) + 2));
  EXPECT_EQ(std::string::npos, report.find(ToReportBytes("Средняя занятость")));
  EXPECT_NE(std::string::npos, report.find("\r\nLine 3\r\nMaking you log`s"));
  const std::vector<testing::ReportTable> tables = testing::ReadReportTables(report);
  ASSERT_EQ(3u, tables.size());
  // 12.03 has no line, but its night runs into 13.03; the night of 14.03
  // reads 15.03 up to 06:00: the handshake failure.
  ASSERT_EQ(3u, tables[0].body.size());
  EXPECT_EQ((testing::TableRow{"12.03", "0", "0", "0", "0", "0", "0", "0:00:00", "0.00"}), tables[0].body[0]);
  EXPECT_EQ((testing::TableRow{"13.03", "0", "0", "0", "0", "0", "0", "0:00:00", "0.00"}), tables[0].body[1]);
  EXPECT_EQ((testing::TableRow{"14.03", "0", "0", "1", "0", "0", "0", "0:00:20", "0.00"}), tables[0].body[2]);
  const std::vector<testing::CsvFields> records = testing::RecordsAfterHeader(
      ReadFile("logran3.csv"), {"date", "start", "end", "duration_s", "kind", "address", "crash_poll", "password",
                                "bytes_received", "bytes_sent", "cps", "connect", "mailer"});
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("2026-03-15", records[0][0]);
  EXPECT_FALSE(FileExists("logrange.mlx"));
}

// The calendar's edges: New Year, and the end of February in a leap year
// and in a common one. `rows` are the dates the day table lists.
TEST_F(PeriodRunTest, CalendarEdges) {
  struct Case {
    const char* period;
    LocalTime now;
    std::vector<std::string> rows;
  } cases[] = {
      {"/d=30.12-02.01", {10, 1, 2027, "Sun Jan 10 10:00:00 2027"}, {"30.12", "31.12", "01.01", "02.01"}},
      {"/d=27.02-02.03", {10, 3, 2027, "Wed Mar 10 10:00:00 2027"}, {"27.02", "28.02", "01.03", "02.03"}},
      {"/d=27.02-02.03", {10, 3, 2028, "Fri Mar 10 10:00:00 2028"}, {"27.02", "28.02", "29.02", "01.03", "02.03"}},
  };
  WriteFile("quorvane.cfg", "PauseHelp NO\n");
  WriteFile("day.log",
            "31/12 10:00:00 * Incoming call: CONNECT 33600\n31/12 10:00:05 2:5020/52 using M\n"
            "31/12 10:01:00 ■ 2:5020/52, bytes 10/0, time 01:00\n"
            "01/01 10:00:00 * Incoming call: CONNECT 33600\n01/01 10:00:05 2:5020/52 using M\n"
            "01/01 10:01:00 ■ 2:5020/52, bytes 20/0, time 01:00\n"
            "28/02 10:00:00 * Incoming call: CONNECT 33600\n28/02 10:00:05 2:5020/52 using M\n"
            "28/02 10:01:00 ■ 2:5020/52, bytes 30/0, time 01:00\n"
            "29/02 10:00:00 * Incoming call: CONNECT 33600\n29/02 10:00:05 2:5020/52 using M\n"
            "29/02 10:01:00 ■ 2:5020/52, bytes 40/0, time 01:00\n"
            "01/03 10:00:00 * Incoming call: CONNECT 33600\n01/03 10:00:05 2:5020/52 using M\n"
            "01/03 10:01:00 ■ 2:5020/52, bytes 50/0, time 01:00\n");
  WriteFile("day.log", ToReportBytes(ReadFile("day.log")));
  for (const Case& c : cases) {
    testing::RunSetup setup;
    setup.now = c.now;
    const testing::Captured run = testing::RunCaptured({"day.log", c.period, "+e"}, setup);
    EXPECT_EQ(kExitCompleted, run.status) << c.period;
    const std::vector<testing::ReportTable> tables = testing::ReadReportTables(ReadFile("logrange.mlx"));
    ASSERT_EQ(2u, tables.size()) << c.period;
    std::vector<std::string> rows;
    double received = 0;
    for (const testing::TableRow& row : tables[0].body) {
      rows.push_back(row.at(0));
      if (row.size() > 5) received += std::stod(row[5]);
    }
    EXPECT_EQ(c.rows, rows) << c.period << " " << c.now.year;
    // Each row's bytes are that day's alone: a common year's 29 February is
    // in no period, a leap year's is a day of its own.
    const double expected = c.now.year == 2027 && c.now.month == 1 ? 30 : c.now.year == 2027 ? 80 : 120;
    EXPECT_EQ(expected, received) << c.period << " " << c.now.year;
  }
  // Over New Year each row's date carries its own year.
  testing::RunSetup setup;
  setup.now = cases[0].now;
  testing::RunCaptured({"day.log", cases[0].period, "+e"}, setup);
  const std::string csv = ReadFile("logrange.csv");
  EXPECT_NE(std::string::npos, csv.find("\r\n2026-12-31,10:00:00,"));
  EXPECT_NE(std::string::npos, csv.find("\r\n2027-01-01,10:00:00,"));
}

// Periods that are refused, and a cut-out asked for with a period: the
// message, the help, status 1 and no file.
TEST_F(PeriodRunTest, RefusedPeriods) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"day.log", "/d=14.03-13.03"}, "\nError: Bad Day data 14.03-13.03 (the first day comes after the last)\n"},
      {{"day.log", "/d=29.02-auto"}, "\nError: Bad Day data 29.02-auto (more than 366 days)\n"},
      {{"day.log", "/d=01.13-14.03"}, "\nError: Bad Day data 01.13-14.03\n"},
      {{"day.log", "/d=31.02-14.03"}, "\nError: Bad Day data 31.02-14.03\n"},
      {{"day.log", "/d=13.03-x"}, "\nError: Bad Day data 13.03-x\n"},
      {{"day.log", "/d=week", "+F"}, "\nError: +f and +f(-s) cut out one day: a period makes reports only\n"},
      {{"day.log", "+f(-s)", "/d=month"}, "\nError: +f and +f(-s) cut out one day: a period makes reports only\n"},
  };
  WriteFixture();
  for (const Case& c : cases) {
    const testing::Captured run = testing::RunCaptured(c.args);
    EXPECT_EQ(kExitErrorStop, run.status) << c.message;
    const std::string& out = run.console.out;
    const std::size_t at = out.find(c.message);
    ASSERT_NE(std::string::npos, at) << out;
    EXPECT_EQ(testing::HelpText(), out.substr(at + std::string(c.message).size())) << c.message;
    EXPECT_FALSE(FileExists("logrange.mlx"));
  }
  // 367 days: from a leap day through the day it would come again.
  testing::RunSetup setup;
  setup.now = {1, 3, 2029, "Thu Mar  1 10:00:00 2029"};
  EXPECT_NE(std::string::npos, testing::RunCaptured({"day.log", "/d=29.02-01.03"}, setup)
                                   .console.out.find("Error: Bad Day data 29.02-01.03 (more than 366 days)"));
  EXPECT_EQ(kExitCompleted, testing::RunCaptured({"day.log", "/d=29.02-28.02"}, setup).status);
}

// A period makes reports only: the configuration's cut-out, packing and
// cleanup are for the day run.
TEST_F(PeriodRunTest, NoCutOutPackingOrCleanup) {
  std::filesystem::create_directory("cut");
  std::filesystem::create_directory("arc");
  WriteFile("old.bak", "keep");
  WriteFixture(std::string(kConfig) + "String +f\nShredDir ./cut\nPackDay 2\nPackLog ./arc\n@ZIP \"zip\"\n" +
               "FilesKill *.bak\n");
  const std::string log = ReadFile("day.log");
  // The set-up fails the test when an archiver is started.
  const testing::Captured run = testing::RunCaptured({"day.log", "/d=13.03-15.03"});
  EXPECT_EQ(kExitCompleted, run.status) << run.console.out;
  EXPECT_EQ(log, ReadFile("day.log"));
  EXPECT_TRUE(std::filesystem::is_empty("cut"));
  EXPECT_TRUE(std::filesystem::is_empty("arc"));
  EXPECT_TRUE(FileExists("old.bak"));
  EXPECT_TRUE(FileExists("logrange.mlx"));
  EXPECT_FALSE(FileExists("morlyx.tmp"));
}

// 861 sessions on 13.03: that day is cut at the table's room, with the
// warning a day run gives, and the other day stays whole.
TEST_F(PeriodRunTest, AFullDayIsCutAsItsDayRunCutsIt) {
  std::string log;
  for (int i = 0; i < 861; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "13/03 %02d:%02d:%02d * Incoming call: CONNECT 33600\n", i / 60 % 24, i % 60, 10);
    log += line;
    std::snprintf(line, sizeof line, "13/03 %02d:%02d:%02d 2:5020/52 using M\n", i / 60 % 24, i % 60, 15);
    log += line;
    std::snprintf(line, sizeof line, "13/03 %02d:%02d:%02d \xFE 2:5020/52, bytes 1/0, time 00:10\n", i / 60 % 24,
                  i % 60, 20);
    log += line;
  }
  log +=
      "14/03 10:00:00 * Incoming call: CONNECT 33600\n14/03 10:00:05 2:5020/52 using M\n14/03 10:00:10 \xFE 2:5020/52, "
      "bytes 1/0, time 00:10\n";
  WriteFile("quorvane.cfg", "PauseHelp NO\n");
  WriteFile("day.log", log);
  const testing::Captured day = testing::RunCaptured({"day.log", "/d=13.03"});
  EXPECT_NE(std::string::npos, day.console.out.find("Warning: more than 860 sessions, the rest are not counted\n"));
  const testing::Captured run = testing::RunCaptured({"day.log", "/d=13.03-14.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_NE(std::string::npos,
            run.console.out.find("Warning: more than 860 sessions on 13.03, the rest are not counted\n"));
  EXPECT_EQ(std::string::npos, run.console.out.find("on 14.03"));
  const std::vector<testing::ReportTable> tables = testing::ReadReportTables(ReadFile("logrange.mlx"));
  ASSERT_EQ(2u, tables.size());
  EXPECT_EQ("860", tables[0].body.at(0).at(1));
  EXPECT_EQ("1", tables[0].body.at(1).at(1));
  EXPECT_EQ("861", tables[1].body.at(0).at(5));
}

constexpr char kWentBack[] =
    "Warning: the log goes back to a day of the period already read; those lines are not counted\n";

std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Once a day's table is full, the rest of its lines are passed over in
// bulk: the next day is still read whole, and a line that goes back to the
// full day after it is still seen.
TEST_F(PeriodRunTest, TheRestOfAFullDayIsPassedOverAndTheNextDayRead) {
  std::string full;
  char line[96];
  for (int i = 0; i < 870; ++i) {
    std::snprintf(line, sizeof line, "13/03 %02d:%02d:10 * Incoming call: CONNECT 33600\n", i / 60 % 24, i % 60);
    full += line;
    std::snprintf(line, sizeof line, "13/03 %02d:%02d:15 2:5020/52 using M\n", i / 60 % 24, i % 60);
    full += line;
    std::snprintf(line, sizeof line, "13/03 %02d:%02d:20 \xFE 2:5020/52, bytes 1/0, time 00:10\n", i / 60 % 24, i % 60);
    full += line;
  }
  // Far more of the full day than a bulk pass takes at once.
  for (int i = 0; i < 40000; ++i) full += "13/03 23:00:00 Waiting for call or event\n";
  const std::string next =
      "14/03 10:00:00 * Incoming call: CONNECT 33600\n14/03 10:00:05 2:5020/1042 using M\n14/03 10:00:10 \xFE "
      "2:5020/1042, bytes 7/0, time 00:10\n";
  WriteFile("quorvane.cfg", "PauseHelp NO\n");
  WriteFile("day.log", full + next + "13/03 23:30:00 Waiting for call or event\n" + next);
  const testing::Captured run = testing::RunCaptured({"day.log", "/d=13.03-14.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_NE(std::string::npos,
            run.console.out.find("Warning: more than 860 sessions on 13.03, the rest are not counted\n"));
  EXPECT_EQ(1u, Count(run.console.out, kWentBack));
  const std::vector<testing::ReportTable> tables = testing::ReadReportTables(ReadFile("logrange.mlx"));
  ASSERT_EQ(2u, tables.size());
  EXPECT_EQ("860", tables[0].body.at(0).at(1));
  EXPECT_EQ("860", tables[0].body.at(0).at(5));
  // Both sessions of 14.03, the one after the line that goes back too.
  EXPECT_EQ("2", tables[0].body.at(1).at(1));
  EXPECT_EQ("14", tables[0].body.at(1).at(5));
}

// With +h the period's page: a heat map row per day in the log, a bar per
// day, the report's rows; no BBS name with +b(-s); no day page.
TEST_F(PeriodRunTest, ThePageHoldsThePeriod) {
  WriteFixture(std::string(kConfig) + "BBSType MAX\nBBSLog max.log\n");
  WriteFile("max.log",
            "+ 15 Mar 20:05:02 MAX  Begin, v3.01 (task 1)\n= 15 Mar 20:05:11 MAX  Ivan Petrov calling\n"
            "+ 15 Mar 20:30:00 MAX  End, Ivan Petrov off-line\n");
  const testing::Captured run = testing::RunCaptured({"day.log", "/d=13.03-15.03", "/c=120", "+h", "+b(-s)"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_FALSE(FileExists("logdata.html"));
  const std::string page = ReadFile("logrange.html");
  EXPECT_EQ(0u, page.find("<!DOCTYPE html>\n<html lang=\"en\">"));
  EXPECT_EQ(2u * 48, Count(page, "<rect class=\"cell\""));
  EXPECT_EQ(1u, Count(page, "<rect class=\"heat-missing\""));
  EXPECT_EQ(6u, Count(page, "<rect class=\"day"));
  EXPECT_EQ(2u, Count(page, "<rect class=\"day missing\""));
  // The chart's first cell of 15.03 holds the handshake failure's 20 seconds.
  EXPECT_NE(std::string::npos, page.find("<title>15.03 01:00\xE2\x80\x93"
                                         "01:30: 20 s</title>"));
  EXPECT_NE(std::string::npos, page.find("<td>BBS user 01</td>"));
  EXPECT_EQ(std::string::npos, page.find("Ivan"));
  const std::string summary = page.substr(page.find("<section id=\"summary\">"));
  EXPECT_EQ(4u, Count(summary.substr(0, summary.find("</tbody>")), "<tr><td>"));
  // The page is made from the same totals as the report: its rows.
  const std::vector<testing::ReportTable> tables = testing::ReadReportTables(ReadFile("logrange.mlx"));
  ASSERT_EQ(3u, tables.size());
  EXPECT_EQ(4u, tables[1].body.size());
  EXPECT_EQ("BBS user 01", tables[1].body[1][0]);
}

// The log is taken in its order: once it is past the period, a line of a
// day of the period is not counted any more, and the run says so once.
TEST_F(PeriodRunTest, ALogThatGoesBackToThePeriodIsTold) {
  WriteFile("quorvane.cfg", "PauseHelp NO\n");
  WriteFile("day.log", ToReportBytes("13/03 10:00:00 * Incoming call: CONNECT 33600\n"
                                     "13/03 10:00:05 2:5020/52 using M\n"
                                     "13/03 10:01:00 ■ 2:5020/52, bytes 10/0, time 01:00\n"
                                     "15/03 10:00:00 Waiting for call or event\n"
                                     "13/03 11:00:00 * Incoming call: CONNECT 33600\n"
                                     "13/03 11:00:05 2:5020/52 using M\n"
                                     "13/03 11:01:00 ■ 2:5020/52, bytes 20/0, time 01:00\n"));
  const testing::Captured day = testing::RunCaptured({"day.log", "/d=13.03"});
  const testing::Captured run = testing::RunCaptured({"day.log", "/d=12.03-13.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_EQ(1u, Count(run.console.out, kWentBack));
  const std::vector<testing::ReportTable> tables = testing::ReadReportTables(ReadFile("logrange.mlx"));
  ASSERT_EQ(2u, tables.size());
  EXPECT_EQ("10", tables[0].body.at(1).at(5));
  EXPECT_EQ(std::string::npos, day.console.out.find("Warning"));
}

// Past the period the lines of later dates are passed over in bulk, long
// runs of lines of its first day of the month in later months as well, and
// a line that goes back to that day is still seen.
TEST_F(PeriodRunTest, ALogThatGoesBackAfterLongRunsOfLaterDatesIsTold) {
  WriteFile("quorvane.cfg", "PauseHelp NO\n");
  auto session = [](const std::string& date, const std::string& hour, int bytes) {
    return date + " " + hour + ":00:00 * Incoming call: CONNECT 33600\n" + date + " " + hour +
           ":00:05 2:5020/52 using M\n" + date + " " + hour + ":01:00 ■ 2:5020/52, bytes " + std::to_string(bytes) +
           "/0, time 01:00\n";
  };
  auto run = [](const std::string& date, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += date + " 10:00:00 Waiting for call or event\n";
    return text;
  };
  // Runs of lines of 12.04 longer than the stretch a screen of dates takes
  // at once, the line that goes back right after one, then more later
  // dates.
  const std::string log = session("12/03", "10", 10) + session("13/03", "10", 20) + run("14/03", 10) +
                          run("12/04", 60000) + session("12/03", "11", 40) + run("13/04", 30000) + run("12/05", 30000) +
                          session("12/03", "12", 80) + run("13/05", 10);
  WriteFile("day.log", ToReportBytes(log));
  const testing::Captured period = testing::RunCaptured({"day.log", "/d=12.03-13.03"});
  EXPECT_EQ(kExitCompleted, period.status);
  EXPECT_EQ(1u, Count(period.console.out, kWentBack));
  const std::vector<testing::ReportTable> tables = testing::ReadReportTables(ReadFile("logrange.mlx"));
  ASSERT_EQ(2u, tables.size());
  EXPECT_EQ("10", tables[0].body.at(0).at(5));
  EXPECT_EQ("20", tables[0].body.at(1).at(5));

  // Without the lines that go back, nothing is told.
  WriteFile("day.log", ToReportBytes(session("12/03", "10", 10) + session("13/03", "10", 20) + run("14/03", 10) +
                                     run("12/04", 60000) + run("13/04", 30000) + run("12/05", 30000)));
  const testing::Captured inOrder = testing::RunCaptured({"day.log", "/d=12.03-13.03"});
  EXPECT_EQ(std::string::npos, inOrder.console.out.find("Warning"));
}

}  // namespace
}  // namespace quorvane
