// The period page: a period's figures as one self-contained HTML file, made
// from the same totals as the period report (never from its text): tiles,
// bars per day, a heat map of the line's load (days down, half hours
// across), the days, the summary per address and the costs.
#pragma once

#include <string>
#include <string_view>

#include "period/period_report.h"
#include "period/period_totals.h"

namespace quorvane {

struct PeriodPageData {
  const PeriodTotals* totals = nullptr;
  PeriodLayout layout;
  bool russian = false;  // the configuration's @RUS: the page speaks Russian
  int lineNumber = 0;
  std::string_view madeAt;   // the run's calendar text
  std::string_view version;  // the build's version line
};

// The whole page, UTF-8, LF line ends.
std::string MakePeriodPage(const PeriodPageData& data);

}  // namespace quorvane
