#include "reports/histogram.h"

#include <climits>
#include <vector>

#include "base/cp866.h"
#include "base/format.h"
#include "reports/report_text.h"

namespace quorvane {
namespace {

constexpr int kSlotSeconds = 1800;
constexpr int kDaySeconds = 86400;
constexpr int kChartRows = 17;

constexpr auto kBar = Cp866("▓");
constexpr auto kLabel100 = Cp866(" 100%─┬");
constexpr auto kLabel75 = Cp866("  75%─┼");
constexpr auto kLabel50 = Cp866("  50%─┼");
constexpr auto kLabel25 = Cp866("  25%─┼");
constexpr auto kLabelPlain = Cp866("     │");
constexpr auto kAxis = Cp866("     ┼─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬\n     0");

// A damaged time can read as a huge number ("1e9" in its hour field); held at
// the end of the int range it lies beyond the day like any other late time.
int Seconds(const FixedText<kTimeChars>& time) {
  const double seconds = TimeSeconds(time.view());
  if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(seconds);
}

struct Span {
  int start;
  int end;
};

void Add(HourHistogram& histogram, int slot, int amount) {
  std::int32_t& value = histogram.slots[static_cast<std::size_t>(slot)];
  value = static_cast<std::int32_t>(value + amount);
}

// The slot walk: a session is taken by the slot in which it starts (both
// borders belong to the slot); a session that runs on advances the walk
// itself, so the sessions behind it are judged against the later slot.
void Walk(const std::vector<Span>& spans, HourHistogram& histogram) {
  int s = 0;
  int b = kSlotSeconds;
  while (b <= kDaySeconds) {
    for (const Span& span : spans) {
      if (span.start > b || span.start < b - kSlotSeconds) continue;
      if (span.end <= b) {
        Add(histogram, s, span.end - span.start);
        continue;
      }
      Add(histogram, s, b - span.start);
      const int first = s + 1;
      while (span.end > b) {
        ++s;
        b += kSlotSeconds;
      }
      Add(histogram, s, span.end - (b - kSlotSeconds));
      for (int k = first; k < s; ++k) {
        std::int32_t& passed = histogram.slots[static_cast<std::size_t>(k)];
        if (passed == 0) passed = kSlotSeconds;
      }
    }
    ++s;
    b += kSlotSeconds;
  }
}

}  // namespace

void FillHourHistogram(const SessionTable& table, HourHistogram& histogram) {
  const int last = LastRow(table);
  std::vector<Span> spans;
  std::vector<Span> afterMidnight;
  spans.reserve(static_cast<std::size_t>(last + 1 > 0 ? last + 1 : 0));
  for (int i = 0; i <= last; ++i) {
    const SessionRecord& row = table.rows[static_cast<std::size_t>(i)];
    const int start = Seconds(row.startTime);
    const int end = Seconds(row.endTime);
    if (end < start && start <= kDaySeconds) {
      // Over midnight: the part up to midnight now, the rest in a second walk.
      spans.push_back({start, kDaySeconds});
      afterMidnight.push_back({0, end});
    } else {
      // An end beyond the day would walk past the last slot; a start beyond
      // it lies in no slot at all.
      spans.push_back({start, end > kDaySeconds ? kDaySeconds : end});
    }
  }
  Walk(spans, histogram);
  if (!afterMidnight.empty()) Walk(afterMidnight, histogram);
}

void DrawHourHistogram(const HourHistogram& histogram, TextWriter& file) {
  std::string line;
  for (int n = kChartRows - 1; n >= 0; --n) {
    line.clear();
    line.push_back('\n');
    switch (n) {
      case 16:
        line += kLabel100.view();
        break;
      case 12:
        line += kLabel75.view();
        break;
      case 8:
        line += kLabel50.view();
        break;
      case 4:
        line += kLabel25.view();
        break;
      default:
        line += kLabelPlain.view();
        break;
    }
    for (std::int32_t value : histogram.slots) line += 6 * n < value / 18 ? kBar.view() : std::string_view(" ");
    file.Write(line);
  }
  file.Write("\n");
  file.Write(kAxis.view());
  for (int hour = 2; hour <= 24; hour += 2) Printf(file, "%4d", hour);
  file.Write("\n");
}

}  // namespace quorvane
