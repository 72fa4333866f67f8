#include "driver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

struct Parsed {
  RunOptions options;
  TimeWindow window;
};

constexpr Date kToday{2026, 5, 15};

// The option pass on 15 May, before the defaults.
Parsed Parse(const std::vector<std::string>& args) {
  Parsed p;
  ParseOptions(args, kToday, &p.options, &p.window);
  return p;
}

TEST(ParseTimeOption, MinuteColumnsFollowTheHourWidth) {
  struct Case {
    const char* arg;
    int startHour, startMinute, endHour, endMinute;
  } cases[] = {
      {"/t=auto", 0, 0, 23, 59},        {"/t=23:00-08:00", 23, 0, 8, 0},
      {"/t=08:30-23:00", 8, 30, 23, 0}, {"/t=8:30-9:15", 8, 30, 9, 15},
      {"/t=20:00-8:30", 20, 0, 8, 30},  {"/t=0:30-0:45", 0, 30, 0, 45},
      {"/t=00:30-00:45", 0, 30, 0, 45}, {"/t=25:00-26:00", 25, 0, 26, 0},
      {"/t=08:00-25:00", 8, 0, 25, 0},  {"/t=10:00-11:00-12:30", 10, 0, 12, 30},  // the last "-" gives the end
      {"/t=12:15", 12, 15, 23, 59},                                               // no end: up to the end of the day
      {"/t=8", 8, 0, 23, 59},        // the minute is read past the end as 0
      {"/t= 0", 0, kUnset, 23, 59},  // no rule applies: the minute stays unset
  };
  for (const Case& c : cases) {
    int sh = kUnset, sm = kUnset, eh = kUnset, em = kUnset;
    ParseTimeOption(c.arg, &sh, &sm, &eh, &em);
    EXPECT_EQ(c.startHour, sh) << c.arg;
    EXPECT_EQ(c.startMinute, sm) << c.arg;
    EXPECT_EQ(c.endHour, eh) << c.arg;
    EXPECT_EQ(c.endMinute, em) << c.arg;
  }
}

TEST(ParseDateOption, MonthColumnFollowsTheDayWidth) {
  struct Case {
    const char* arg;
    Date today;
    int day, month;
  } cases[] = {
      {"/d=01.03", kToday, 1, 3},   {"/d=15.03", kToday, 15, 3},       {"/d=1.03", kToday, 1, 3},
      {"/d=5.3", kToday, 5, 3},     {"/d=15", kToday, 15, 0},  // the month is read past the end as 0
      {"/d=15-12", kToday, 15, 12},                            // any character between day and month
      {"/d=auto", kToday, 14, 5},   {"/d=auto", {2026, 1, 1}, 31, 12}, {"/d=auto", {2026, 5, 1}, 30, 4},
  };
  for (const Case& c : cases) {
    int day = kUnset, month = kUnset;
    ParseDateOption(c.arg, &day, &month, c.today);
    EXPECT_EQ(c.day, day) << c.arg;
    EXPECT_EQ(c.month, month) << c.arg;
  }
}

// The days from 31 January to 31 March of a year whose February has
// `february` days, in order.
std::vector<Date> JanuaryEndToMarchEnd(int year, int february) {
  std::vector<Date> days = {{year, 1, 31}};
  for (int d = 1; d <= february; ++d) days.push_back({year, 2, d});
  for (int d = 1; d <= 31; ++d) days.push_back({year, 3, d});
  return days;
}

std::string Text(Date d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

TEST(Calendar, YesterdayAndTheNightAfterFollowTheLeapYear) {
  for (const auto& [year, february] : {std::pair{2027, 28}, std::pair{2028, 29}, std::pair{2100, 28}}) {
    const std::vector<Date> days = JanuaryEndToMarchEnd(year, february);
    for (std::size_t i = 1; i < days.size(); ++i) {
      // "/d=auto" run on a day is the day before.
      int day = kUnset, month = kUnset;
      ParseDateOption("/d=auto", &day, &month, days[i]);
      EXPECT_EQ(days[i - 1].day, day) << "run on " << Text(days[i]);
      EXPECT_EQ(days[i - 1].month, month) << "run on " << Text(days[i]);

      // A night from the day before, run on the day after it.
      const Date today = i + 1 < days.size() ? days[i + 1] : Date{year, 4, 1};
      const std::string date = "/d=" + std::to_string(days[i - 1].day) + "." + std::to_string(days[i - 1].month);
      Parsed p;
      ParseOptions({date, "/t=22:00-06:00"}, today, &p.options, &p.window);
      ASSERT_EQ(OptionCheck::kOk, ApplyDefaultsAndCheck(today, &p.options, &p.window)) << date;
      EXPECT_TRUE(p.window.crossesMidnight) << date;
      EXPECT_EQ(days[i].day, p.window.nextDay) << date << " run on " << Text(today);
      EXPECT_EQ(days[i].month, p.window.nextMonth) << date << " run on " << Text(today);
    }
  }
}

TEST(ParseOptions, RecognisesEveryOptionByItsFirstCharacters) {
  struct Case {
    std::vector<std::string> args;
    int cutMode, noHistogram, connectMode, filesMode, bbsMode, crashPeriod;
  } cases[] = {
      {{"C:\\FD\\T-MAIL.LOG"}, 0, 0, 0, 0, 0, 0},
      {{"+f"}, 1, 0, 0, 0, 0, 0},
      {{"+F(-S)"}, 2, 0, 0, 0, 0, 0},
      {{"+f(-s"}, 1, 0, 0, 0, 0, 0},
      {{"+fanything"}, 1, 0, 0, 0, 0, 0},
      {{"-g"}, 0, 1, 0, 0, 0, 0},
      {{"+l"}, 0, 0, 1, 0, 0, 0},
      {{"+l(-s"}, 0, 0, 2, 0, 0, 0},
      {{"+a(-s)"}, 0, 0, 0, 2, 0, 0},
      {{"+a(-x)"}, 0, 0, 0, 1, 0, 0},
      {{"+b"}, 0, 0, 0, 0, 1, 0},
      {{"+B(-S)"}, 0, 0, 0, 0, 2, 0},
      {{"/c=120"}, 0, 0, 0, 0, 0, 120},
      {{"/c=1200"}, 0, 0, 0, 0, 0, 120},
      {{"/C=-5"}, 0, 0, 0, 0, 0, -5},
      {{"+l(-s)", "+l"}, 0, 0, 1, 0, 0, 0},  // a later argument wins
      {{"log", "+f", "-g", "+l", "+a", "+b", "/c=60"}, 1, 1, 1, 1, 1, 60},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    const std::string where = c.args.back();
    // The modes by their numbers: 0 off, 1 the plain option, 2 its "(-s)" form.
    EXPECT_EQ(c.cutMode, static_cast<int>(p.options.cutMode)) << where;
    EXPECT_EQ(c.noHistogram, static_cast<int>(p.options.noHistogram)) << where;
    EXPECT_EQ(c.connectMode, static_cast<int>(p.options.connectMode)) << where;
    EXPECT_EQ(c.filesMode, static_cast<int>(p.options.filesMode)) << where;
    EXPECT_EQ(c.bbsMode, static_cast<int>(p.options.bbsMode)) << where;
    EXPECT_EQ(c.crashPeriod, p.options.crashPeriod) << where;
  }
}

TEST(ParseOptions, PlusEAsksForTheSessionCsv) {
  const struct {
    std::vector<std::string> args;
    bool sessionCsv;
  } cases[] = {
      {{"+e"}, true},  {{"+E"}, true}, {{"+e(-s)"}, true},
      {{"-e"}, false}, {{"e"}, false}, {{"+f", "+a", "/c=1"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.sessionCsv, Parse(c.args).options.sessionCsv) << c.args.back();
}

TEST(ParseOptions, CommandLineOverridesTheConfigurationButNeverResets) {
  Parsed p;
  p.options.connectMode = OutputMode::kOwnFile;  // as a String line would set it
  p.options.noHistogram = true;
  ParseOptions({"+l", "/T=AUTO", "/D=01.03"}, kToday, &p.options, &p.window);
  EXPECT_EQ(OutputMode::kIntoMain, p.options.connectMode);
  EXPECT_TRUE(p.options.noHistogram);
  EXPECT_EQ(1, p.window.day);
  EXPECT_EQ(3, p.window.month);
  EXPECT_EQ(23, p.window.endHour);
}

TEST(PreScanArguments, LineNumberAndHelp) {
  struct Case {
    std::vector<std::string> args;
    bool help;
    int lineNumber;
  } cases[] = {
      {{}, false, 0},           {{"line3"}, false, 3},    {{"LINE7"}, false, 7},
      {{"line12"}, false, 12},  {{"line123"}, false, 12}, {{"line"}, false, 0},
      {{"line0"}, false, 0},    {{"line-1"}, false, -1},  {{"line3", "line5"}, false, 5},
      {{"log", "/?"}, true, 0}, {{"/?x"}, true, 0},       {{"/d=auto"}, false, 0},
  };
  for (const Case& c : cases) {
    RunOptions options;
    EXPECT_EQ(c.help, PreScanArguments(c.args, &options)) << (c.args.empty() ? "" : c.args.back());
    if (!c.help) {
      EXPECT_EQ(c.lineNumber, options.lineNumber) << c.args.back();
    }
  }
}

TEST(ApplyDefaultsAndCheck, DefaultsChecksInOrderAndTheFollowingDate) {
  struct Case {
    std::vector<std::string> args;
    OptionCheck result;
    int day, month;
    bool crosses;
    int nextDay, nextMonth;
  } cases[] = {
      {{}, OptionCheck::kOk, 15, 5, false, 15, 5},
      {{"/t=23:00-08:00", "/d=31.12"}, OptionCheck::kOk, 31, 12, true, 1, 1},
      {{"/t=23:00-08:00", "/d=28.02"}, OptionCheck::kOk, 28, 2, true, 1, 3},
      // Placed in 2024, the leap day goes on with 1 March.
      {{"/t=23:00-08:00", "/d=29.02"}, OptionCheck::kOk, 29, 2, true, 1, 3},
      {{"/t=23:00-08:00", "/d=31.02"}, OptionCheck::kOk, 31, 2, true, 32, 2},
      {{"/t=23:30-23:10"}, OptionCheck::kOk, 15, 5, false, 15, 5},
      {{"/d=31.02"}, OptionCheck::kOk, 31, 2, false, 31, 2},
      {{"/d=15"}, OptionCheck::kBadDate, 15, 0, false, 0, 0},
      {{"/d=32.01"}, OptionCheck::kBadDate, 32, 1, false, 0, 0},
      {{"/t=25:00-26:00"}, OptionCheck::kBadTime, 15, 5, false, 0, 0},
      {{"/t=08:60"}, OptionCheck::kBadTime, 15, 5, false, 0, 0},
      {{"/t=08:00-25:00"}, OptionCheck::kOk, 15, 5, false, 15, 5},
      {{"/t=08:00-24:00"}, OptionCheck::kOk, 15, 5, false, 15, 5},
      // An end whose minute no rule reads is as bad as such a start.
      {{"/t=08:00-x0"}, OptionCheck::kBadTime, 15, 5, false, 0, 0},
      {{"/t=08:00- 0"}, OptionCheck::kBadTime, 15, 5, false, 0, 0},
      {{"/c=-5"}, OptionCheck::kBadCrashPeriod, 15, 5, false, 0, 0},
      {{"/c=9999"}, OptionCheck::kOk, 15, 5, false, 15, 5},
      // The first failing check is the one reported.
      {{"/d=40.01", "/t=25:00", "/c=-1"}, OptionCheck::kBadDate, 40, 1, false, 0, 0},
      {{"/t=25:00", "/c=-1"}, OptionCheck::kBadTime, 15, 5, false, 0, 0},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    const std::string where = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(c.result, ApplyDefaultsAndCheck(kToday, &p.options, &p.window)) << where;
    EXPECT_EQ(c.day, p.window.day) << where;
    EXPECT_EQ(c.month, p.window.month) << where;
    if (c.result != OptionCheck::kOk) continue;
    EXPECT_EQ(c.crosses, p.window.crossesMidnight) << where;
    EXPECT_EQ(c.nextDay, p.window.nextDay) << where;
    EXPECT_EQ(c.nextMonth, p.window.nextMonth) << where;
  }
}

TEST(ApplyDefaultsAndCheck, LineNumberBounds) {
  for (int lineNumber : {-1, 100}) {
    Parsed p;
    p.options.lineNumber = lineNumber;
    EXPECT_EQ(OptionCheck::kBadLineNumber, ApplyDefaultsAndCheck(kToday, &p.options, &p.window)) << lineNumber;
  }
  for (int lineNumber : {0, 99}) {
    Parsed p;
    p.options.lineNumber = lineNumber;
    EXPECT_EQ(OptionCheck::kOk, ApplyDefaultsAndCheck(kToday, &p.options, &p.window)) << lineNumber;
  }
}

TEST(ApplyDefaultsAndCheck, ADateAloneKeepsTheWholeDay) {
  Parsed p = Parse({"/d=02.03"});
  ASSERT_EQ(OptionCheck::kOk, ApplyDefaultsAndCheck(kToday, &p.options, &p.window));
  EXPECT_EQ(0, p.window.startHour);
  EXPECT_EQ(0, p.window.startMinute);
  EXPECT_EQ(23, p.window.endHour);
  EXPECT_EQ(59, p.window.endMinute);
}

}  // namespace
}  // namespace quorvane
