// A period is the sum of its days: over generated logs of many days (every
// kind of row, tariffs, BBS callers, crash polls, missing days, sessions over
// midnight), the period report's row of each day equals the figures of that
// day's own run, its per-address figures equal the sums of the day
// summaries, and the period CSV is the day CSVs one after the other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "driver/exit_status.h"
#include "support/csv_reader.h"
#include "support/report_tables.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::ReadFile;
using testing::ReportTable;
using testing::TableRow;

// The same numbers from a seed on every platform.
struct Random {
  // The engine's output is fixed by the C++ standard, while that of the library's distributions is
  // not, so Below takes a plain remainder instead.
  std::mt19937_64 engine;
  // Gives 0 to n - 1; n must be positive, since it is the divisor.
  int Below(int n) { return static_cast<int>(engine() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
};

// Indexed by month - 1.
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Event draws the index with Below(7), so the bound there must follow the length of this list.
constexpr const char* kAddresses[] = {"2:5020/52", "2:5020/52.3", "2:5020/1042", "2:5030/1357",
                                      "1:100/1",   "2:50/3",      "3:712/1"};
constexpr const char* kUsers[] = {"Ivan Petrov", "Olga Smirnova", "Pavel Morozov"};

// CheckPeriod relies on the three Cost lines: it expects three tariff rows and keeps three rows of
// sums. The Define_1 text matches the fax line that Event writes, and max.log is the name under
// which the tests save the BBS log.
constexpr char kConfig[] =
    "@ENG\n"
    "PauseHelp NO\n"
    "Define_1 \"Fax received\"\n"
    "1_Name \"Fax\"\n"
    "Cost 2:5020/1042 0.30#0.10 0.50#0.25 20\n"
    "Cost 2:5020/52   0.20#0.20 0.50#0.25 20\n"
    "Cost 2:5030/1357 0#0 1.20#0.60 30\n"
    "NightTime 23:00-07:00\n"
    "BBSType MAX\n"
    "BBSLog max.log\n";

// Writes a T-Mail log and a Max BBS log along one clock that runs over the
// dates from `first` on; the lines of each date are stamped with it.
class LogGenerator {
 public:
  // Index i of dates_ is the date i days after `first`, so a clock divided by 86400 is directly an
  // index. From 29 January 2028, 53 dates reach 21 March, the leap day included.
  LogGenerator(Date first, int dates, std::uint64_t seed) : random_{std::mt19937_64(seed)} {
    Date date = first;
    for (int i = 0; i < dates; ++i) {
      dates_.push_back(date);
      date = DayAfter(date);
    }
  }

  // Some dates at random have no line, and those of `alsoMissing`.
  void Generate(const std::set<Date>& alsoMissing = {}) {
    // The clock counts seconds from midnight of the first date. The loop stops four hours before
    // the end, far more than the longest event takes, so DateAt is not asked for a date past the
    // list.
    const long end = static_cast<long>(dates_.size()) * 86400;
    std::vector<bool> missing(dates_.size());
    // The first and last dates are left out of the draw and keep their lines. Chance comes before
    // the lookup in `alsoMissing`, so one number is drawn per date whatever that set holds.
    for (std::size_t i = 1; i + 1 < dates_.size(); ++i)
      missing[i] = random_.Chance(8) || alsoMissing.count(dates_[i]) > 0;
    while (clock_ < end - 4L * 3600) {
      const std::size_t index = static_cast<std::size_t>(clock_ / 86400);
      if (missing[index]) {
        // Resumes within the first hour of the following date; if that one is missing too, the
        // next turn of the loop skips it as well.
        clock_ = static_cast<long>(index + 1) * 86400 + random_.Below(3600);
        continue;
      }
      // The day before a missing one ends its last session before midnight.
      if (index + 1 < missing.size() && missing[index + 1] && clock_ % 86400 > 20L * 3600) {
        // An event begun by 20:00 is over well before midnight, and the gap after it is at most
        // 9029 seconds, about two and a half hours. A later clock jumps straight to the missing
        // date, so no line falls on it.
        clock_ = static_cast<long>(index + 1) * 86400;
        continue;
      }
      Event();
      // The gap is 30 to 429 seconds one time in five, otherwise 30 to 9029, so close neighbours
      // occur beside the crash polls that Event makes on purpose.
      clock_ += 30 + random_.Below(random_.Chance(20) ? 400 : 9000);
    }
  }

  const std::string& tmail() const { return tmail_; }
  const std::string& max() const { return max_; }
  // Only lines of the T-Mail log count here; MaxLine does not add to the set.
  bool HasLines(Date date) const { return withLines_.count(date) > 0; }

 private:
  // The clock must lie within the generated dates, as the index is not checked.
  Date DateAt(long clock) const { return dates_[static_cast<std::size_t>(clock / 86400)]; }

  // The format must take day, month, hours, minutes and seconds in this order, the last three as
  // long. A clock 3725 seconds into its day gives 01:02:05.
  void Stamp(std::string& out, long clock, const char* format) {
    const Date date = DateAt(clock);
    const long t = clock % 86400;
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, format, date.day, date.month, t / 3600, t / 60 % 60, t % 60);
    out += stamp;
  }

  void Line(const std::string& text) {
    withLines_.insert(DateAt(clock_));
    Stamp(tmail_, clock_, "%02d/%02d %02ld:%02ld:%02ld ");
    tmail_ += text;
    tmail_ += '\n';
  }

  // Takes its own clock instead of clock_, because the BBS lines are written once the call's
  // length is known and clock_ already stands at its end.
  void MaxLine(long clock, char mark, const std::string& text) {
    const Date date = DateAt(clock);
    const long t = clock % 86400;
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%c %02d %s %02ld:%02ld:%02ld MAX  ", mark, date.day,
                  kMonthNames[date.month - 1], t / 3600, t / 60 % 60, t % 60);
    max_ += stamp;
    max_ += text;
    max_ += '\n';
  }

  // Moves the clock on by low to low + spread - 1 seconds.
  void Step(int low, int spread) { clock_ += low + random_.Below(spread); }

  // Writes one mail session at clock_ and leaves the clock at its last line. Without `ended` it
  // stops after the file lines, so the log also holds sessions that lack the closing line with the
  // byte totals.
  void Mail(bool incoming, const std::string& address, bool ended) {
    Line(incoming ? "* Incoming call: CONNECT 33600/ARQ/V34" : "* Outgoing call: CONNECT 31200/ARQ/V34");
    Step(2, 5);
    Line(address + " using T-Mail 2605/ZMH");
    if (random_.Chance(50)) Line("Password protected session");
    int received = 0;
    int sent = 0;
    const int files = random_.Below(4);
    for (int f = 0; f < files; ++f) {
      Step(3, 60);
      const bool out = random_.Chance(40);
      const int size = 100 + random_.Below(90000);
      char text[96];
      std::snprintf(text, sizeof text, "%s F%04d.PKT %d bytes, %d cps", out ? "ZS-ZAP" : "ZR-ZAP", f, size,
                    300 + random_.Below(3000));
      Line(text);
      (out ? sent : received) += size;
    }
    if (!ended) return;
    Step(2, 30);
    char text[96];
    // The totals are the sums of the file lines above, so both agree. The time is a fixed text and
    // does not follow the clock. The space after \xFE also ends the hex escape.
    std::snprintf(text, sizeof text, "\xFE %s, bytes %d/%d, time 01:00", address.c_str(), received, sent);
    Line(text);
    if (random_.Chance(60)) Line("Waiting for call or event");
  }

  // Out of 100 events about 35 are incoming mail, 25 outgoing, 8 failed handshakes, 12 human
  // callers, 8 terminal calls and 12 faxes. The address is drawn for each kind, used or not.
  void Event() {
    const int pick = random_.Below(100);
    const std::string address = kAddresses[random_.Below(7)];
    if (pick < 35) {
      Mail(true, address, true);
      // A quick second call from the same address: a crash poll.
      if (random_.Chance(25)) {
        // 10 to 109 seconds, below the limit of 120 that the runs get with /c.
        Step(10, 100);
        Mail(true, address, true);
      }
    } else if (pick < 60) {
      Mail(false, address, random_.Chance(90));
    } else if (pick < 68) {
      Line("* Incoming call: CONNECT 2400/REL");
      Step(5, 20);
      Line("Handshake failure");
    } else if (pick < 80) {
      Line("* Incoming call: CONNECT 28800/ARQ/V34");
      Step(1, 2);
      Line("Human caller.");
      // The BBS lines are placed from here. The call lasts at least 120 seconds, so the End line,
      // 20 seconds before its close, comes at begin + 100 or later, after the CPS line at begin +
      // 60.
      const long begin = clock_;
      Step(120, 900);
      // The other callers leave no trace in the BBS log, so both kinds of human call are covered.
      if (random_.Chance(60)) {
        const std::string user = kUsers[random_.Below(3)];
        MaxLine(begin + 1, '+', "Begin, v3.01 (task 1)");
        MaxLine(begin + 2, '+', "Connected at 28800 baud");
        MaxLine(begin + 10, '=', user + " calling");
        MaxLine(begin + 60, ':', "CPS: 1500 (45000 bytes)");
        MaxLine(clock_ - 20, '+', "End, " + user + " off-line");
      }
      Line("Returned to T-Mail with errorlevel 0");
    } else if (pick < 88) {
      Line("Entering terminal emulator");
      Step(10, 600);
      Line("Leaving terminal emulator");
    } else {
      Line("Fax received, 3 pages");
      Step(30, 300);
      Line("Waiting for call or event");
    }
  }

  Random random_;
  std::vector<Date> dates_;
  std::set<Date> withLines_;
  // Seconds since midnight of dates_[0]; it only moves forward, which keeps the T-Mail log in time
  // order.
  long clock_ = 0;
  std::string tmail_;
  std::string max_;
};

// A cell that does not start with a number gives 0.
double Number(const std::string& cell) { return std::strtod(cell.c_str(), nullptr); }

// Day and month without the year, as the /d argument and the report's rows have them.
std::string DayText(Date date) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d.%02d", date.day, date.month);
  return text;
}

// The tables of a report file; `count` of them are expected.
std::vector<ReportTable> TablesOf(const std::string& name, std::size_t count) {
  // A wrong count is reported, then the list is brought to `count` so that the callers' fixed
  // indexes stay in range.
  std::vector<ReportTable> tables = testing::ReadReportTables(ReadFile(name));
  EXPECT_EQ(count, tables.size()) << name;
  tables.resize(count);
  return tables;
}

// The figures one day's own run gives.
struct DayRun {
  // The four counts are made from the CSV records, the bytes and busy time come from the total row
  // of the summary, and the cost from the cost table.
  int incoming = 0, outgoing = 0, failures = 0, callers = 0;
  double received = 0, sent = 0;
  long busy = 0;
  double cost = 0;
  std::string csvBody;
  std::vector<TableRow> summary;  // address, received, sent, cps, time
  std::vector<TableRow> costs;    // address, in cost, out cost, in time, out time
  std::vector<testing::CsvFields> records;
};

// The position of each name matters: the code below reads kind, address, crash_poll and cps as
// fields 4, 5, 6 and 10.
const testing::CsvFields kHeader = {"date",    "start",      "end",      "duration_s",     "kind",
                                    "address", "crash_poll", "password", "bytes_received", "bytes_sent",
                                    "cps",     "connect",    "mailer"};

// Runs the program for one date with the switches the period run gets, apart from /d, and collects
// its figures. Each call reads logdata.csv and logdata.mlx right after its own run, as the next
// day's run writes the same names.
DayRun RunDay(Date date, const std::vector<std::string>& extra, const testing::RunSetup& setup) {
  std::vector<std::string> args = {"day.log", "/d=" + DayText(date), "/c=120", "+e"};
  args.insert(args.end(), extra.begin(), extra.end());
  const testing::Captured run = testing::RunCaptured(args, setup);
  EXPECT_EQ(kExitCompleted, run.status);
  DayRun day;
  const std::string csv = ReadFile("logdata.csv");
  // Drops the header line, so that the bodies of successive days can be joined under a single
  // header.
  day.csvBody = csv.substr(csv.find("\r\n") + 2);
  day.records = testing::RecordsAfterHeader(csv, kHeader);
  for (const testing::CsvFields& r : day.records) {
    const std::string& kind = r[4];
    const std::string& address = r[5];
    // The order of the tests matters: failures and terminal calls are known by the text in the
    // address column, so they must be sorted out before the kind is counted as incoming or
    // outgoing.
    if (address == "Handshake failure") {
      ++day.failures;
    } else if (kind == "bbs" || address == "Terminal Call") {
      ++day.callers;
    } else if (kind == "incoming") {
      ++day.incoming;
    } else if (kind == "outgoing") {
      ++day.outgoing;
    }
  }
  // The session list, the summary, the cost report.
  const std::vector<ReportTable> tables = TablesOf("logdata.mlx", 3);
  // A day without sessions has one empty row; a session may have no address.
  if (!day.records.empty()) day.summary = tables[1].body;
  const TableRow& total = tables[1].total.at(0);
  day.received = Number(total.at(1));
  day.sent = Number(total.at(2));
  day.busy = testing::ClockSeconds(total.at(4));
  day.costs = tables[2].body;
  // Adds figures already rounded to the cent. With three tariffs that makes six errors of up to
  // 0.005, and one more for the period's own cell, hence the 0.035 that CheckPeriod allows.
  for (const TableRow& row : day.costs) day.cost += Number(row.at(1)) + Number(row.at(2));
  return day;
}

// What the day runs add up to for one address. cpsCount counts only sessions with a speed above
// zero, so it can be smaller than `sessions`.
struct AddressSums {
  double received = 0, sent = 0, cpsSum = 0;
  int cpsCount = 0;
  long time = 0;
  int sessions = 0, crash = 0;
  std::string lastSeen;
};

// `crossing`: the window runs over midnight, so a day reads the next date too.
void CheckPeriod(const testing::RunSetup& setup, Date first, Date last, const std::string& periodArg,
                 const std::vector<std::string>& extra, bool crossing, const LogGenerator& log) {
  // Makes the period run first, then one day run for each date from `first` through `last`, and
  // compares the two. `first` and `last` must name the same dates as periodArg.
  std::vector<std::string> args = {"day.log", periodArg, "/c=120", "+e"};
  args.insert(args.end(), extra.begin(), extra.end());
  const testing::Captured period = testing::RunCaptured(args, setup);
  ASSERT_EQ(kExitCompleted, period.status) << period.console.out;
  const std::string periodCsv = ReadFile("logrange.csv");
  const std::vector<ReportTable> tables = TablesOf("logrange.mlx", 3);
  const ReportTable& days = tables[0];
  const ReportTable& addresses = tables[1];
  const ReportTable& tariffs = tables[2];

  std::string csv = periodCsv.substr(0, periodCsv.find("\r\n") + 2);
  std::map<std::string, AddressSums> sums;
  // One row per tariff: incoming cost, outgoing cost, incoming time, outgoing time.
  std::vector<std::vector<double>> tariffSums(3, std::vector<double>(4));
  std::size_t row = 0;
  int daysChecked = 0;
  // `row` advances in the loop header, so a date left early by `continue` still uses up its row of
  // the day table.
  for (Date date = first; date <= last; date = DayAfter(date), ++row) {
    SCOPED_TRACE(DayText(date));
    const DayRun day = RunDay(date, extra, setup);
    csv += day.csvBody;
    ASSERT_LT(row, days.body.size());
    const TableRow& cells = days.body[row];
    EXPECT_EQ(DayText(date), cells.at(0));
    // With a night window a date without lines still has a full row when the next date has some,
    // since its window reads that date's early hours. Otherwise the row is just the date and a
    // note.
    if (!log.HasLines(date) && !(crossing && log.HasLines(DayAfter(date)))) {
      ASSERT_EQ(2u, cells.size());
      EXPECT_EQ("в логе нет ни одной строки этого дня", cells[1]);
      EXPECT_TRUE(day.records.empty());
      continue;
    }
    ++daysChecked;
    ASSERT_EQ(9u, cells.size());
    EXPECT_EQ(day.incoming, Number(cells[1]));
    EXPECT_EQ(day.outgoing, Number(cells[2]));
    EXPECT_EQ(day.failures, Number(cells[3]));
    EXPECT_EQ(day.callers, Number(cells[4]));
    EXPECT_EQ(day.received, Number(cells[5]));
    EXPECT_EQ(day.sent, Number(cells[6]));
    EXPECT_EQ(day.busy, testing::ClockSeconds(cells[7]));
    // Each cost row of the day report is rounded to the cent on its own.
    EXPECT_NEAR(day.cost, Number(cells[8]), 0.005 * (2 * static_cast<double>(day.costs.size()) + 1));

    // Bytes, time and the last date come from the summary, sessions, crash polls and speeds from
    // the records below. Both use the address text as key, so a differing spelling would add an
    // entry and break the size check.
    for (const TableRow& s : day.summary) {
      AddressSums& a = sums[s.at(0)];
      a.received += Number(s.at(1));
      a.sent += Number(s.at(2));
      a.time += testing::ClockSeconds(s.at(4));
      // Dates come in ascending order, so the last assignment is the latest day.
      a.lastSeen = DayText(date);
    }
    for (const testing::CsvFields& r : day.records) {
      AddressSums& a = sums[r[5]];
      ++a.sessions;
      if (r[6] == "1") ++a.crash;
      // Sessions without a speed are kept out of the mean; counted as zero they would pull it
      // down.
      if (Number(r[10]) > 0) {
        a.cpsSum += Number(r[10]);
        ++a.cpsCount;
      }
    }
    for (std::size_t t = 0; t < day.costs.size() && t < 3; ++t) {
      tariffSums[t][0] += Number(day.costs[t][1]);
      tariffSums[t][1] += Number(day.costs[t][2]);
      tariffSums[t][2] += static_cast<double>(testing::ClockSeconds(day.costs[t][3]));
      tariffSums[t][3] += static_cast<double>(testing::ClockSeconds(day.costs[t][4]));
    }
  }
  EXPECT_EQ(row, days.body.size());
  // Guards against a run that passes because nearly all dates were missing. The shortest period
  // tested has 41 dates, two of them always empty.
  EXPECT_GT(daysChecked, 30);
  EXPECT_EQ(csv, periodCsv);

  ASSERT_EQ(sums.size(), addresses.body.size());
  for (const TableRow& cells : addresses.body) {
    SCOPED_TRACE(cells.at(0));
    ASSERT_EQ(8u, cells.size());
    // Checked before the lookup, because operator[] on the map would insert an empty entry for an
    // unknown address.
    ASSERT_EQ(1u, sums.count(cells[0]));
    const AddressSums& a = sums[cells[0]];
    EXPECT_EQ(a.received, Number(cells[1]));
    EXPECT_EQ(a.sent, Number(cells[2]));
    // The CSV's speeds are rounded per session.
    EXPECT_NEAR(a.cpsCount > 0 ? a.cpsSum / a.cpsCount : 0, Number(cells[3]), 1.0);
    EXPECT_EQ(a.time, testing::ClockSeconds(cells[4]));
    EXPECT_EQ(a.sessions, Number(cells[5]));
    EXPECT_EQ(a.crash, Number(cells[6]));
    EXPECT_EQ(a.lastSeen, cells[7]);
  }
  ASSERT_EQ(3u, tariffs.body.size());
  for (std::size_t t = 0; t < 3; ++t) {
    const TableRow& cells = tariffs.body[t];
    // Each day's cell may be off by 0.005 and so may the period's own: 41 days allow 0.21. Times
    // are whole seconds and must match exactly.
    EXPECT_NEAR(tariffSums[t][0], Number(cells.at(1)), 0.005 * static_cast<double>(row) + 0.005);
    EXPECT_NEAR(tariffSums[t][1], Number(cells.at(2)), 0.005 * static_cast<double>(row) + 0.005);
    EXPECT_EQ(tariffSums[t][2], static_cast<double>(testing::ClockSeconds(cells.at(3))));
    EXPECT_EQ(tariffSums[t][3], static_cast<double>(testing::ClockSeconds(cells.at(4))));
  }
}

class PeriodPropertyTest : public ::testing::TestWithParam<std::uint64_t> {
 protected:
  // GoogleTest builds a new fixture for each test and seed, so each gets a directory object of its
  // own.
  testing::ScopedTempDir dir_;
};

// 20 March 2028: the period from 30 January through yesterday holds the
// leap day.
testing::RunSetup LeapSpring() {
  // Neither the log lines nor the /d arguments carry a year; this date is what places them in
  // 2028.
  testing::RunSetup setup;
  setup.now.day = 20;
  setup.now.month = 3;
  setup.now.year = 2028;
  setup.now.calendarText = "Mon Mar 20 10:00:00 2028";
  return setup;
}

TEST_P(PeriodPropertyTest, WholeDaysAreTheSumOfTheirDayRuns) {
  // The log starts one date before the period and runs two past it, so lines of neighbouring dates
  // must be kept out.
  LogGenerator log({2028, 1, 29}, 53, GetParam());
  log.Generate();
  testing::WriteFile("quorvane.cfg", kConfig);
  testing::WriteFile("day.log", log.tmail());
  testing::WriteFile("max.log", log.max());
  CheckPeriod(LeapSpring(), {2028, 1, 30}, {2028, 3, 19}, "/d=30.01-auto", {}, false, log);
}

TEST_P(PeriodPropertyTest, NightWindowsAreTheSumOfTheirDayRuns) {
  // The seeds become 8, 15 and 22 here, and 7, 12 and 17 in the next test, so no two runs share a
  // random sequence.
  LogGenerator log({2028, 1, 29}, 53, GetParam() * 7 + 1);
  log.Generate();
  testing::WriteFile("quorvane.cfg", kConfig);
  testing::WriteFile("day.log", log.tmail());
  testing::WriteFile("max.log", log.max());
  // The window of 18 March reads on to 06:30 of the 19th, which the generated dates still cover.
  CheckPeriod(LeapSpring(), {2028, 1, 30}, {2028, 3, 18}, "/d=30.01-18.03", {"/t=22:00-06:30"}, true, log);
}

// The period's days among months of lines of the same day numbers, and no
// line on the days around its first: lines of other dates are passed over
// in bulk, and none of its own with them.
TEST_P(PeriodPropertyTest, DaysAmongOtherMonthsAreTheSumOfTheirDayRuns) {
  // 180 dates from 20 September reach 17 March, so each day number of the period also occurs in
  // other months on both sides of it.
  LogGenerator log({2027, 9, 20}, 180, GetParam() * 5 + 2);
  // The last two dates lie inside the period, so its table must open with two rows that hold only
  // the note.
  log.Generate({{2027, 12, 30}, {2027, 12, 31}, {2028, 1, 1}, {2028, 1, 2}});
  testing::WriteFile("quorvane.cfg", kConfig);
  testing::WriteFile("day.log", log.tmail());
  testing::WriteFile("max.log", log.max());
  CheckPeriod(LeapSpring(), {2028, 1, 1}, {2028, 2, 10}, "/d=01.01-10.02", {}, false, log);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PeriodPropertyTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace quorvane
