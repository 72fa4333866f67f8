// The period report: the title, a row per day, the summary per address, the
// tariff sums and the mean half-hour load, in the frames of the statistic
// file.
#pragma once

#include "base/calendar.h"
#include "config/run_options.h"
#include "period/period_totals.h"
#include "platform/text_file.h"

namespace quorvane {

// What the report shows besides the figures.
struct PeriodLayout {
  Date first{};
  Date last{};
  // The window of each day; the title names it unless it is the whole day.
  int startHour = 0;
  int startMinute = 0;
  int endHour = 23;
  int endMinute = 59;
  bool crashColumn = false;  // "/c=" given: the crash-poll repeats per address
  BbsMode bbsMode = BbsMode::kOff;
  bool loadChart = true;  // not with "-g"
  bool tariffs = false;   // the configuration has tariff rows
};

// The parts of the report, in the order the file holds them. Each ends with
// its frame's bottom line; the chart ends with its axis.
void WritePeriodTitle(const PeriodLayout& layout, TextWriter& file);
void WritePeriodDays(const PeriodTotals& totals, const PeriodLayout& layout, TextWriter& file);
void WritePeriodAddresses(const PeriodTotals& totals, const PeriodLayout& layout, TextWriter& file);
void WritePeriodCosts(const PeriodTotals& totals, TextWriter& file);  // only with tariffs
void WritePeriodLoad(const PeriodTotals& totals, TextWriter& file);   // only without "-g"

// A figure that "%.0f" prints as the whole number it rounds to, which
// "%lld" then prints the same; false for what prints otherwise ("-0", an
// infinity, a NaN, a huge value).
bool WholeFigure(double value, long long& whole);

// The mean busy seconds of each half hour over the days the log holds.
HourHistogram MeanLoad(const PeriodTotals& totals);

}  // namespace quorvane
