/*
 * Finishes the table in two passes over neighbouring rows once all of them are in. The first pass
 * closes open rows and sets durations; the second measures the gap from one row's end to the next
 * row's start. That order matters, because the second pass relies on the end times and the '?'
 * kinds set by the first.
 */
#include "analysis/timing.h"

#include "base/text_fields.h"

namespace quorvane {
namespace {

constexpr double kDaySeconds = 86400;

double Hour(const FixedText<kTimeChars>& time) { return FieldReal(time.view(), 0, 2); }

double Seconds(const FixedText<kTimeChars>& time) { return TimeSeconds(time.view()); }

}  // namespace

void ComputeSessionTiming(SessionTable& table, int crashPeriod, bool crossesMidnight, bool crashCheckAll) {
  if (table.currentRow < 0) table.currentRow = 0;
  // Row 0 has no row before it, so it can never be a repeated call.
  table.rows[0].crashMark = ' ';

  for (int i = 0; i <= table.currentRow; ++i) {
    SessionRecord& row = table.rows[static_cast<std::size_t>(i)];
    if (row.startTime.size() > 4 && row.endTime.size() < 4) {
      row.endTime = row.startTime;
      row.sessionType = SessionKind::kUnfinished;
    }
    const double start = Seconds(row.startTime);
    const double end = Seconds(row.endTime);
    // Only a window across midnight lets a session run into the next day;
    // elsewhere an end before the start stays a negative duration.
    if (crossesMidnight && Hour(row.endTime) < Hour(row.startTime)) {
      // From 23:58:00 to 00:03:00 this is 180 + 86400 - 86280 = 300 seconds.
      row.duration = static_cast<float>(end + kDaySeconds - start);
    } else {
      row.duration = static_cast<float>(end - start);
    }
  }

  if (crashPeriod <= 0) return;
  for (int q = 1; q <= table.currentRow; ++q) {
    const SessionRecord& before = table.rows[static_cast<std::size_t>(q - 1)];
    SessionRecord& row = table.rows[static_cast<std::size_t>(q)];
    double begin = Seconds(row.startTime);
    if (Hour(before.endTime) > Hour(row.startTime)) begin += kDaySeconds;  // started after midnight
    const double gap = begin - Seconds(before.endTime);
    // A negative gap, from overlapping rows, passes this test too.
    bool crash = gap <= crashPeriod && row.address == before.address;
    if (!crashCheckAll)
      crash = crash && before.sessionType == SessionKind::kIncoming && row.sessionType == SessionKind::kIncoming;
    row.crashMark = crash ? '!' : ' ';
  }
}

}  // namespace quorvane
