// The program-wide tables of one run. Run() makes one, zeroed, so that
// nothing is carried from one run to the next but files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/line_filter.h"
#include "analysis/session_table.h"
#include "base/calendar.h"
#include "config/config_settings.h"
#include "config/cost_table.h"
#include "config/run_options.h"
#include "driver/warnings.h"
#include "reports/files_report.h"
#include "reports/histogram.h"

namespace quorvane {

struct RunState {
  RunOptions options;
  TimeWindow window;
  ConfigSettings settings;
  SessionTable sessions;
  HourHistogram histogram;
  CostTable costs;
  LogAnalysis analysis;  // phrase set in force, pending process flags, parser flags
  int bbsSessionCount = 0;
  int summarySessionCount = 0;
  Warnings warnings;
  Date today{};            // the dates of the log are placed against it
  std::string sessionCsv;  // "+e": the sessions' records, made before the fold
  // "+h": the session list's rows before the fold, and the files report's
  // groups, for the day page.
  std::unique_ptr<SessionTable> pageSessions;
  std::vector<AddressFiles> pageFiles;
};

}  // namespace quorvane
