// The command line: the run's options and its time window.
#pragma once

#include <string>
#include <vector>

#include "base/calendar.h"
#include "config/run_options.h"

namespace quorvane {

// "/d=" argument (lower-cased): sets day and month as far as it names them.
void ParseDateOption(const std::string& arg, int* day, int* month, Date today);

// "/t=" argument (lower-cased): sets the hours and minutes it names.
void ParseTimeOption(const std::string& arg, int* startHour, int* startMinute, int* endHour, int* endMinute);

// Lower-cases an argument the way every option is examined.
std::string LowerArgument(const std::string& arg);

// The pre-scan before the configuration is read: every "line" argument sets
// lineNumber (a later one wins). True when an argument asks for the help text
// ("/?"), which ends the run.
bool PreScanArguments(const std::vector<std::string>& args, RunOptions* options);

// The option pass over every argument after the program name.
void ParseOptions(const std::vector<std::string>& args, Date today, RunOptions* options, TimeWindow* window);

// The outcome of the defaults and checks.
enum class OptionCheck { kOk, kBadDate, kBadTime, kBadCrashPeriod, kBadLineNumber };

// Fills the defaults, runs the checks in their order (a window whose end is
// left unset by a damaged "/t=" is a bad time) and, when they pass,
// completes the window.
OptionCheck ApplyDefaultsAndCheck(Date today, RunOptions* options, TimeWindow* window);

}  // namespace quorvane
