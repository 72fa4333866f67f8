// Small conversions shared by the report writers.
#pragma once

#include "analysis/session_table.h"

namespace quorvane {

// A one-character column whose field holds the zero byte prints a blank: a
// zero byte must never reach a report.
inline int ColumnChar(char c) { return c == '\0' ? ' ' : static_cast<unsigned char>(c); }

// Whole seconds of a summed time, cut towards zero; out-of-range sums are
// held at the ends of the int range instead of overflowing.
inline int WholeSeconds(float seconds) {
  if (!(seconds == seconds)) return 0;
  if (seconds >= 2147483520.0f) return 2147483520;
  if (seconds <= -2147483520.0f) return -2147483520;
  return static_cast<int>(seconds);
}

// A summed time as hours, minutes and seconds of its whole seconds; the
// hours are not wrapped at 24, so 360000 seconds are 100:00:00.
struct ClockTime {
  int hours;
  int minutes;
  int seconds;
};
inline ClockTime SplitSeconds(float seconds) {
  const int t = WholeSeconds(seconds);
  return {t / 3600, t % 3600 / 60, t % 60};
}

// The last row a report walks: currentRow, held inside the table so that a
// count gone wrong elsewhere never reads past it.
inline int LastRow(const SessionTable& table) {
  return table.currentRow < kSessionRows ? table.currentRow : kSessionRows - 1;
}

}  // namespace quorvane
