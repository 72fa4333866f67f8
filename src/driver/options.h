// The command line: the run's options and its time window.
#pragma once

#include <string>
#include <vector>

#include "base/calendar.h"
#include "config/option_table.h"
#include "config/run_options.h"

namespace quorvane {

// The pre-scan before the configuration is read, by the pre-scan rows of the
// option table: every "line" argument sets lineNumber (a later one wins).
// Stops at the first argument that asks for a help text or the version
// ("/?", "--help", "--version"), which ends the run, and says which.
RunRequest PreScanArguments(const std::vector<std::string>& args, RunOptions* options);

// The option pass over every argument after the program name, by the
// command-line rows of the option table; letter case does not matter.
void ParseOptions(const std::vector<std::string>& args, Date today, RunOptions* options, TimeWindow* window);

// The outcome of the defaults and checks.
enum class OptionCheck { kOk, kBadDate, kBadTime, kBadCrashPeriod, kBadLineNumber };

// Fills the defaults, runs the checks in their order (a window whose end is
// left unset by a damaged "/t=" is a bad time) and, when they pass,
// completes the window.
OptionCheck ApplyDefaultsAndCheck(Date today, RunOptions* options, TimeWindow* window);

}  // namespace quorvane
