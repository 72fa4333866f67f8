/*
 * Tests the way from argument words to a checked time window: the pre-scan, the option pass, and
 * the defaults with their checks. Most tests are tables whose rows are parsed into fresh options,
 * on a fixed today where the date matters. One test also sends the same words through a
 * configuration file's String line and compares the outcome, so the two ways of setting options
 * cannot drift apart unnoticed.
 */
#include "driver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/config_file.h"
#include "config/option_table.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// Holds both results of one option pass; every use starts from a new one, so no row sees the
// settings of another.
struct Parsed {
  RunOptions options;
  TimeWindow window;
};

// Fixed so that defaults and "auto" do not depend on the day the tests run.
constexpr Date kToday{2026, 5, 15};

// The option pass on 15 May, before the defaults.
Parsed Parse(const std::vector<std::string>& args) {
  Parsed p;
  ParseOptions(args, kToday, &p.options, &p.window);
  return p;
}

// The days from 31 January to 31 March of a year whose February has
// `february` days, in order.
std::vector<Date> JanuaryEndToMarchEnd(int year, int february) {
  // The list is written out day by day and uses no calendar code, so it is an independent check of
  // the program's own date arithmetic.
  std::vector<Date> days = {{year, 1, 31}};
  for (int d = 1; d <= february; ++d) days.push_back({year, 2, d});
  for (int d = 1; d <= 31; ++d) days.push_back({year, 3, d});
  return days;
}

std::string Text(Date d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

TEST(Calendar, YesterdayAndTheNightAfterFollowTheLeapYear) {
  // 2027 is a common year, 2028 a leap year, and 2100 a common year although it divides by 4,
  // because it divides by 100 and not by 400.
  for (const auto& [year, february] : {std::pair{2027, 28}, std::pair{2028, 29}, std::pair{2100, 28}}) {
    const std::vector<Date> days = JanuaryEndToMarchEnd(year, february);
    // Starts at 1 because each round needs the day before, days[i - 1].
    for (std::size_t i = 1; i < days.size(); ++i) {
      // "/d=auto" run on a day is the day before.
      int day = kUnset, month = kUnset;
      // For 1 March the expected answer is 28 February in 2027 and 2100, but 29 February in 2028.
      ParseDateOption("/d=auto", &day, &month, days[i]);
      EXPECT_EQ(days[i - 1].day, day) << "run on " << Text(days[i]);
      EXPECT_EQ(days[i - 1].month, month) << "run on " << Text(days[i]);

      // A night from the day before, run on the day after it.
      const Date today = i + 1 < days.size() ? days[i + 1] : Date{year, 4, 1};
      // The argument carries no year, so the leap year has to be worked out from today.
      const std::string date = "/d=" + std::to_string(days[i - 1].day) + "." + std::to_string(days[i - 1].month);
      Parsed p;
      ParseOptions({date, "/t=22:00-06:00"}, today, &p.options, &p.window);
      // The next day is filled in only when the checks pass, so a failure has to stop the test
      // before the fields below are read.
      ASSERT_EQ(OptionCheck::kOk, ApplyDefaultsAndCheck(today, &p.options, &p.window)) << date;
      EXPECT_TRUE(p.window.crossesMidnight) << date;
      // In 2028 a night from 28.02, run on 1 March, must end on 29 February; in 2027, run on 2
      // March, it must end on 1 March.
      EXPECT_EQ(days[i].day, p.window.nextDay) << date << " run on " << Text(today);
      EXPECT_EQ(days[i].month, p.window.nextMonth) << date << " run on " << Text(today);
    }
  }
}

// The closing bracket matters for one option only: "+f(-s" is still the plain cut, while "+l(-s"
// is already the second form. "+fanything" shows that further characters are ignored.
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
    // Names a failing row by its last argument, which is why every row needs at least one.
    const std::string where = c.args.back();
    // The modes by their numbers: 0 off, 1 the plain option, 2 its "(-s)" form.
    EXPECT_EQ(c.cutMode, static_cast<int>(p.options.cutMode)) << where;
    // The table stores flags as 0 and 1, so the bool is cast to compare as a number.
    EXPECT_EQ(c.noHistogram, static_cast<int>(p.options.noHistogram)) << where;
    EXPECT_EQ(c.connectMode, static_cast<int>(p.options.connectMode)) << where;
    EXPECT_EQ(c.filesMode, static_cast<int>(p.options.filesMode)) << where;
    EXPECT_EQ(c.bbsMode, static_cast<int>(p.options.bbsMode)) << where;
    EXPECT_EQ(c.crashPeriod, p.options.crashPeriod) << where;
  }
}

// "+e(-s)" sets the same flag as "+e", as there is no second form; "-e" and "e" show that the plus
// sign is part of the word.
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

// "+html" counts because only the first two characters are compared.
TEST(ParseOptions, PlusHAsksForTheDayPage) {
  const struct {
    std::vector<std::string> args;
    bool dayPage;
  } cases[] = {
      {{"+h"}, true}, {{"+H"}, true}, {{"+html"}, true}, {{"-h"}, false}, {{"h"}, false}, {{"+e", "+a", "/c=1"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.dayPage, Parse(c.args).options.dayPage) << c.args.back();
}

// The options as the String line of a configuration sets them.
RunOptions FromStringLine(const std::string& words) {
  testing::ScopedTempDir dir;
  testing::WriteFile("quorvane.cfg", "String " + words + "\n");
  TextReader file;
  EXPECT_TRUE(file.Open("quorvane.cfg"));
  // Needed only for the call; the settings read into it are dropped and the options returned.
  ConfigSettings settings;
  RunOptions options;
  ReadGeneralSettings(file, settings, options);
  file.Close();
  return options;
}

// Puts the option fields into one string, so that a single comparison covers them and a failure
// prints them side by side. A new option's field has to be added here, or the "sets nothing" check
// below fails for its word.
std::string Fields(const RunOptions& o) {
  // Takes the output modes and the bool flags alike and prints each as its number.
  auto n = [](auto mode) { return std::to_string(static_cast<int>(mode)); };
  return "cut " + n(o.cutMode) + " g " + n(o.noHistogram) + " l " + n(o.connectMode) + " a " + n(o.filesMode) + " b " +
         n(o.bbsMode) + " c " + std::to_string(o.crashPeriod) + " e " + n(o.sessionCsv) + " h " + n(o.dayPage) +
         " line " + std::to_string(o.lineNumber);
}

TEST(ParseOptions, TheStringLineReadsTheCommandLinesOptions) {
  // Every row that may stand on the String line, in lower and upper case
  // with a digit after its word (a number for "/c="), and the second forms:
  // both readings give the same options, and each sets something.
  std::vector<std::string> words = {"+f(-s)", "+f(-s", "+l(-s", "+a(-s)", "+b(-s)", "/c=1200", "/c=-5"};
  // Walking the real table means that a new row is tested without a change here.
  for (const OptionRow& row : OptionTable()) {
    // Rows with another place are not read from the String line; a few of them are tried at the
    // end of this test.
    if (row.place != OptionPlace::kEverywhere) continue;
    // The digit gives "/c=" a value, 7 seconds, and for the other words is a trailing character
    // that must not disturb them.
    const std::string word = std::string(row.word) + "7";
    words.push_back(word);
    std::string upper = word;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    words.push_back(upper);
  }
  for (const std::string& word : words) {
    const std::string fromCommandLine = Fields(Parse({word}).options);
    EXPECT_EQ(fromCommandLine, Fields(FromStringLine(word))) << word;
    // Without this check a word that neither reader knows would pass, since both would return
    // untouched options.
    EXPECT_NE(Fields(RunOptions{}), fromCommandLine) << word << " sets nothing";
  }
  // The rows of the command line alone are not read there.
  for (const char* word : {"/d=01.03", "/t=auto", "line5", "/?"})
    EXPECT_EQ(Fields(RunOptions{}), Fields(FromStringLine(word))) << word;
}

// Options already set stand for those of the configuration. An argument replaces a mode it names,
// here own file by into main, and leaves the others alone.
TEST(ParseOptions, CommandLineOverridesTheConfigurationButNeverResets) {
  Parsed p;
  p.options.connectMode = OutputMode::kOwnFile;  // as a String line would set it
  p.options.noHistogram = true;
  ParseOptions({"+l", "/T=AUTO", "/D=01.03"}, kToday, &p.options, &p.window);
  EXPECT_EQ(OutputMode::kIntoMain, p.options.connectMode);
  // No argument given here mentions the chart, so the earlier setting must survive the pass.
  EXPECT_TRUE(p.options.noHistogram);
  EXPECT_EQ(1, p.window.day);
  EXPECT_EQ(3, p.window.month);
  // Set by "/T=AUTO" in the option pass itself, as the defaults have not run yet.
  EXPECT_EQ(23, p.window.endHour);
}

// "line123" gives 12 because two characters are read, and "line-1" gives -1: the pre-scan stores
// it, and the later check refuses it. In rows with two requests the first one is returned.
TEST(PreScanArguments, LineNumberAndHelp) {
  struct Case {
    std::vector<std::string> args;
    RunRequest request;
    int lineNumber;
  } cases[] = {
      {{}, RunRequest::kRun, 0},
      {{"line3"}, RunRequest::kRun, 3},
      {{"LINE7"}, RunRequest::kRun, 7},
      {{"line12"}, RunRequest::kRun, 12},
      {{"line123"}, RunRequest::kRun, 12},
      {{"line"}, RunRequest::kRun, 0},
      {{"line0"}, RunRequest::kRun, 0},
      {{"line-1"}, RunRequest::kRun, -1},
      {{"line3", "line5"}, RunRequest::kRun, 5},
      {{"log", "/?"}, RunRequest::kClassicHelp, 0},
      {{"/?x"}, RunRequest::kClassicHelp, 0},
      {{"/d=auto"}, RunRequest::kRun, 0},
      {{"--help"}, RunRequest::kUsage, 0},
      {{"--HELP", "/?"}, RunRequest::kUsage, 0},
      {{"/?", "--version"}, RunRequest::kClassicHelp, 0},
      {{"log", "--version"}, RunRequest::kVersion, 0},
      {{"-", "-g"}, RunRequest::kRun, 0},
  };
  for (const Case& c : cases) {
    RunOptions options;
    // An empty list has no back(), hence the empty text for the first row.
    EXPECT_EQ(c.request, PreScanArguments(c.args, &options)) << (c.args.empty() ? "" : c.args.back());
    // A help or version request ends the scan early, so the line number is compared only for a
    // normal run.
    if (c.request == RunRequest::kRun) {
      EXPECT_EQ(c.lineNumber, options.lineNumber) << c.args.back();
    }
  }
}

// "/t=23:30-23:10" is no night although the end is earlier, because both hours are 23. A night
// from the impossible 31.02 goes on to 32.02, as such a date is not rolled over into March.
TEST(ApplyDefaultsAndCheck, DefaultsChecksInOrderAndTheFollowingDate) {
  struct Case {
    std::vector<std::string> args;
    OptionCheck result;
    int day, month;
    bool crosses;
    // Rows that fail a check hold 0 here as a filler that is never compared.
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
    // Names a row by its first argument, unlike the tables above, which use the last one.
    const std::string where = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(c.result, ApplyDefaultsAndCheck(kToday, &p.options, &p.window)) << where;
    // Day and month are compared for refused rows too: the date default is filled in before any
    // check, so a bad time still shows 15.5.
    EXPECT_EQ(c.day, p.window.day) << where;
    EXPECT_EQ(c.month, p.window.month) << where;
    // A refused window is never completed, so its crossing flag and next date have no expected
    // value.
    if (c.result != OptionCheck::kOk) continue;
    EXPECT_EQ(c.crosses, p.window.crossesMidnight) << where;
    EXPECT_EQ(c.nextDay, p.window.nextDay) << where;
    EXPECT_EQ(c.nextMonth, p.window.nextMonth) << where;
  }
}

// Tries both sides of each limit: -1 and 100 are refused, 0 and 99 accepted. 0 is also the value
// when no line was given.
TEST(ApplyDefaultsAndCheck, LineNumberBounds) {
  for (int lineNumber : {-1, 100}) {
    Parsed p;
    // Set directly, since "line100" would be cut to two digits and arrive as 10.
    p.options.lineNumber = lineNumber;
    EXPECT_EQ(OptionCheck::kBadLineNumber, ApplyDefaultsAndCheck(kToday, &p.options, &p.window)) << lineNumber;
  }
  for (int lineNumber : {0, 99}) {
    Parsed p;
    p.options.lineNumber = lineNumber;
    EXPECT_EQ(OptionCheck::kOk, ApplyDefaultsAndCheck(kToday, &p.options, &p.window)) << lineNumber;
  }
}

// Date and time have separate defaults: "/d=02.03" leaves all four time fields unset, and they
// become 00:00 to 23:59.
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
