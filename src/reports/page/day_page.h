// The day page: the analysed window at a glance, as one self-contained
// HTML file. It is made from the same tables as the statistic file (the
// session list's rows, the folded summary, the histogram, the tariff sums,
// the files report's groups), never from the reports' text, so it shows
// the same numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/session_table.h"
#include "base/calendar.h"
#include "config/cost_table.h"
#include "config/run_options.h"
#include "reports/files_report.h"
#include "reports/histogram.h"
#include "reports/summary.h"

namespace quorvane {

struct DayPageData {
  const TimeWindow* window = nullptr;
  bool russian = false;  // the configuration's @RUS: the page speaks Russian
  int lineNumber = 0;
  std::string_view madeAt;                  // the run's calendar text
  std::string_view version;                 // the build's version line
  const SessionTable* sessions = nullptr;   // the session list's rows, timed
  const AddressSummary* summary = nullptr;  // folded per address and sorted
  int bbsSessionCount = 0;
  const HourHistogram* histogram = nullptr;          // none with "-g"
  const CostTable* costs = nullptr;                  // priced; shown when it has rows
  const std::vector<AddressFiles>* files = nullptr;  // with "+a"
  bool connects = false;                             // "+l"
  BbsMode bbsMode = BbsMode::kOff;
  bool crashColumn = false;  // "/c=" was given
};

// The whole page, UTF-8, LF line ends.
std::string MakeDayPage(const DayPageData& data);

// How the page tells the kinds of row apart; each has its colour.
enum class PageKind { kIncoming, kOutgoing, kHandshake, kHumanCaller, kTerminal, kProcess, kUnended, kNone };
PageKind PageKindOf(const SessionRecord& row);

// A row's span in the window, in seconds from the window's start: a row
// that starts before the window's start hour in a window over midnight
// belongs to the next date; it lasts its duration (none when negative).
struct WindowSpan {
  double start;
  double end;
};
WindowSpan SpanInWindow(const SessionRecord& row, const TimeWindow& window);
// The window's start in seconds after midnight and its length in seconds
// (both ends to the minute); a window that ends before it starts lasts one
// minute.
double WindowStartSeconds(const TimeWindow& window);
double WindowSeconds(const TimeWindow& window);

}  // namespace quorvane
