/*
 * Turns the arguments into options and a time window in three steps. The pre-scan finds the line
 * number and any help request, the option pass fills options and window, and the last step adds
 * defaults, checks ranges and completes the window. Each step builds on the fields left by the one
 * before, with kUnset marking what nobody has set.
 */
#include "driver/options.h"

#include "config/option_table.h"

namespace quorvane {

RunRequest PreScanArguments(const std::vector<std::string>& args, RunOptions* options) {
  // The target needs a window, but the pre-scan's result leaves it out.
  TimeWindow unused;
  OptionTarget target{*options, unused, {}};
  for (const std::string& arg : args) {
    ApplyOptionAt(arg, 0, OptionPass::kPreScan, target);
    // Tested after each argument, so in "/? --version" the help wins.
    if (target.request != RunRequest::kRun) return target.request;
  }
  return RunRequest::kRun;
}

void ParseOptions(const std::vector<std::string>& args, Date today, RunOptions* options, TimeWindow* window) {
  OptionTarget target{*options, *window, today};
  for (const std::string& arg : args) ApplyOptionAt(arg, 0, OptionPass::kOptionPass, target);
}

OptionCheck ApplyDefaultsAndCheck(Date today, RunOptions* options, TimeWindow* window) {
  TimeWindow& w = *window;
  // A half-read date is not filled up: "/d=15" goes on to fail the month check.
  if (w.day == kUnset && w.month == kUnset) {
    w.day = today.day;
    w.month = today.month;
  }
  if (w.startHour == kUnset && w.startMinute == kUnset && w.endHour == kUnset && w.endMinute == kUnset) {
    w.startHour = 0;
    w.startMinute = 0;
    w.endHour = 23;
    w.endMinute = 59;
  }
  // Ranges only, so 31.02 passes.
  if (w.day > 31 || w.day < 1 || w.month > 12 || w.month < 1) return OptionCheck::kBadDate;
  if (w.startHour > 23 || w.startHour < 0 || w.startMinute > 59 || w.startMinute < 0) return OptionCheck::kBadTime;
  // An end that was read stays as it is, even out of range (batch files use
  // "-24:00"), but a damaged one that left a field unset is refused.
  if (w.endHour == kUnset || w.endMinute == kUnset) return OptionCheck::kBadTime;
  if (options->crashPeriod > 9999 || options->crashPeriod < 0) return OptionCheck::kBadCrashPeriod;
  if (options->lineNumber < 0 || options->lineNumber > kLastLineNumber) return OptionCheck::kBadLineNumber;

  CompleteWindow(w, today);
  return OptionCheck::kOk;
}

}  // namespace quorvane
