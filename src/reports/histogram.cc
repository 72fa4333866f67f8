#include "reports/histogram.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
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
// Each slot's pass visits, in table order, only the sessions that start in
// it: those of its own start bucket and those that start on its end border.
void Walk(const std::vector<Span>& spans, HourHistogram& histogram) {
  constexpr int kBuckets = kDaySeconds / kSlotSeconds + 1;  // a start of 24:00:00 has one of its own
  // The spans' numbers by the bucket of their start (and in table order
  // within it), and apart those that start on a border.
  std::array<std::size_t, kBuckets + 1> from{};
  std::array<std::size_t, kBuckets + 1> borderFrom{};
  const auto bucket = [](const Span& span) { return span.start / kSlotSeconds; };
  const auto inDay = [](const Span& span) { return span.start >= 0 && span.start <= kDaySeconds; };
  for (const Span& span : spans) {
    if (!inDay(span)) continue;
    ++from[static_cast<std::size_t>(bucket(span)) + 1];
    if (span.start % kSlotSeconds == 0) ++borderFrom[static_cast<std::size_t>(bucket(span)) + 1];
  }
  for (std::size_t q = 1; q <= kBuckets; ++q) {
    from[q] += from[q - 1];
    borderFrom[q] += borderFrom[q - 1];
  }
  std::vector<std::uint32_t> byStart(from[kBuckets]);
  std::vector<std::uint32_t> onBorder(borderFrom[kBuckets]);
  {
    std::array<std::size_t, kBuckets + 1> next = from;
    std::array<std::size_t, kBuckets + 1> nextBorder = borderFrom;
    for (std::uint32_t i = 0; i < spans.size(); ++i) {
      const Span& span = spans[i];
      if (!inDay(span)) continue;
      const auto q = static_cast<std::size_t>(bucket(span));
      byStart[next[q]++] = i;
      if (span.start % kSlotSeconds == 0) onBorder[nextBorder[q]++] = i;
    }
  }
  // The first span after `after` among a bucket's list.
  const auto firstAfter = [](const std::vector<std::uint32_t>& list, std::size_t begin, std::size_t end,
                             std::int64_t after) -> std::int64_t {
    const auto at = std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(begin),
                                     list.begin() + static_cast<std::ptrdiff_t>(end), after,
                                     [](std::int64_t a, std::uint32_t b) { return a < static_cast<std::int64_t>(b); });
    return at == list.begin() + static_cast<std::ptrdiff_t>(end) ? -1 : static_cast<std::int64_t>(*at);
  };

  int s = 0;
  int b = kSlotSeconds;
  while (b <= kDaySeconds) {
    for (std::int64_t done = -1;;) {
      // The slot of this moment takes the spans that start in its bucket or
      // on its end border.
      const auto own = static_cast<std::size_t>(s);
      const std::int64_t inside = firstAfter(byStart, from[own], from[own + 1], done);
      const std::int64_t border = firstAfter(onBorder, borderFrom[own + 1], borderFrom[own + 2], done);
      if (inside < 0 && border < 0) break;
      done = inside < 0 ? border : border < 0 ? inside : std::min(inside, border);
      const Span& span = spans[static_cast<std::size_t>(done)];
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
      if (b > kDaySeconds) break;  // no end lies beyond the day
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
