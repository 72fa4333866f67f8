// The program-wide tables of one run. Run() makes one, zeroed, so that
// nothing is carried from one run to the next but files.
#pragma once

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
#include "reports/summary.h"

namespace quorvane {

struct RunState {
  RunOptions options;
  TimeWindow window;
  ConfigSettings settings;
  SessionTable sessions;
  HourHistogram histogram;
  CostTable costs;
  LogAnalysis analysis;     // phrase set in force, pending process flags, parser flags
  LinePhrases linePhrases;  // the analysis's phrases, prepared for the read
  int bbsSessionCount = 0;  // the BBS summary's count: the BBS session list's rows
  // Made after the session list; `sessions` stays as the log gave it.
  AddressSummary summary;
  Warnings warnings;
  Date today{};  // the dates of the log are placed against it
  // "+h": the files report's groups, for the day page.
  std::vector<AddressFiles> pageFiles;
};

}  // namespace quorvane
