// The command line: the run's options and its time window.
#pragma once

#include <string>
#include <vector>

namespace quorvane {

// A window field that no argument named.
inline constexpr int kUnset = -9999;
// lineCode of single-line mode; line N has N + 10.
inline constexpr int kSingleLineCode = 10;

struct RunOptions {
  int cutMode = 0;      // 1 "+f": cut out and analyse; 2 "+f(-s)": only cut out
  int noHistogram = 0;  // 1 "-g"
  int connectMode = 0;  // 1 "+l": into the statistic file; 2 "+l(-s)": own file
  int filesMode = 0;    // 1 "+a"; 2 "+a(-s)"
  int bbsMode = 0;      // 1 "+b"; 2 "+b(-s)": BBS users hidden in the main file
  int crashPeriod = 0;  // seconds, 0 to 9999; 0 = no crash-poll search
  int lineCode = kSingleLineCode;
};

// Whether a mode option of RunOptions is given, in its plain (1) or its
// "(-s)" form (2).
inline bool IsModeOn(int mode) { return mode == 1 || mode == 2; }

struct TimeWindow {
  int day = kUnset;
  int month = kUnset;
  int startHour = kUnset;
  int startMinute = kUnset;
  int endHour = kUnset;
  int endMinute = kUnset;
  bool crossesMidnight = false;  // startHour > endHour
  int nextDay = 0;               // the following date when crossing, else day
  int nextMonth = 0;
};

struct DayMonth {
  int day;
  int month;
};

// The days of a month (1 to 12); February always has 28.
int MonthLength(int month);

// The date after / before a day and month; February always has 28 days.
DayMonth NextDate(int day, int month);
DayMonth PreviousDate(int day, int month);

// "/d=" argument (lower-cased): sets day and month as far as it names them.
void ParseDateOption(const std::string& arg, int* day, int* month, int todayDay, int todayMonth);

// "/t=" argument (lower-cased): sets the hours and minutes it names.
void ParseTimeOption(const std::string& arg, int* startHour, int* startMinute, int* endHour, int* endMinute);

// Lower-cases an argument the way every option is examined.
std::string LowerArgument(const std::string& arg);

// The pre-scan before the configuration is read: every "line" argument sets
// lineCode (a later one wins). True when an argument asks for the help text
// ("/?"), which ends the run.
bool PreScanArguments(const std::vector<std::string>& args, RunOptions* options);

// The option pass over every argument after the program name.
void ParseOptions(const std::vector<std::string>& args, int todayDay, int todayMonth, RunOptions* options,
                  TimeWindow* window);

// The outcome of the defaults and checks.
enum class OptionCheck { kOk, kBadDate, kBadTime, kBadCrashPeriod, kBadLineNumber };

// Fills the defaults, runs the checks in their order (a window whose end is
// left unset by a damaged "/t=" is a bad time) and, when they pass,
// sets crossesMidnight and the following date.
OptionCheck ApplyDefaultsAndCheck(int todayDay, int todayMonth, RunOptions* options, TimeWindow* window);

}  // namespace quorvane
