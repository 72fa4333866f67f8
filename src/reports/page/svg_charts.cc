/*
 * Draws four charts as inline SVG: the timeline of sessions, the load per half hour, bars per day
 * and a heat map of days by half hours. Each function works out its positions in viewBox units,
 * appends the axis first and then the shapes, and gives the shapes a title that browsers show as a
 * tooltip. Colours come from the class names, through the page's style sheet. Since y grows
 * downwards, a bar starts at the bottom line minus its height. Text arguments named Html are
 * written verbatim and must be escaped already.
 */
#include "reports/page/svg_charts.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"

namespace quorvane {
namespace {

constexpr double kTimelineTop = 6;
constexpr double kAxisHeight = 22;
constexpr double kHour = 3600;
// Past a day's worth of hour ticks they would crowd: then every second (or
// third...) hour is labelled.
constexpr int kMostHourLabels = 24;

// The space on the left holds the percent labels, which end 4 units before the chart begins.
constexpr double kLoadLeft = 34;
constexpr double kLoadTop = 8;
constexpr double kSlotWidth = 24;
constexpr double kLoadWidth = kSlotWidth * kHalfHours;
// The extra 10 units leave room for half of the last hour label, which is centred on the right
// edge.
constexpr double kLoadViewWidth = kLoadLeft + kLoadWidth + 10;
constexpr double kLoadViewHeight = kLoadTop + kLoadChartHeight + 24;

// A coordinate to a tenth, without a trailing ".0": a day holds hundreds.
void AppendCoordinate(std::string& out, double value) {
  // For example 34.56 becomes "34.6", and 120.04 becomes first "120.0" and then "120".
  AppendF(out, "%.1f", value);
  if (out.ends_with(".0")) out.resize(out.size() - 2);
}

double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

// A window from 23:00 lasting 32460 seconds has firstHour 23 and lastHour 32, so ten ticks; the
// remainder by 24 labels them 23:00, 00:00 and so on to 08:00.
void AppendTicks(std::string& out, double windowStart, double windowSeconds, double axisY) {
  const double seconds = windowSeconds > 0 ? windowSeconds : 1;
  // Rounding up at the start and down at the end keeps ticks inside the window. Half an hour from
  // 10:10 gives 11 and 10, so hours is 0 and no tick is drawn.
  const double firstHour = std::ceil(windowStart / kHour);
  const double lastHour = std::floor((windowStart + seconds) / kHour);
  const int hours = static_cast<int>(lastHour - firstHour) + 1;
  // This divides rounding up: a window of 24 hours from midnight has 25 ticks, so step is (25 +
  // 23) / 24 = 2 and the even hours get labels. The ticks themselves are drawn for every hour.
  const int step = hours > kMostHourLabels ? (hours + kMostHourLabels - 1) / kMostHourLabels : 1;
  AppendF(out, "<g class=\"axis\"><line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>", kTimelineLeft, axisY,
          kTimelineLeft + kTimelineWidth, axisY);
  for (int k = 0; k < hours; ++k) {
    const double at = (firstHour + k) * kHour;
    const double x = kTimelineLeft + (at - windowStart) / seconds * kTimelineWidth;
    AppendF(out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>", x, kTimelineTop - 2, x, axisY + 4);
    if (k % step != 0) continue;
    const int hour = (static_cast<int>(firstHour) + k) % 24;
    AppendF(out, "<text x=\"%.2f\" y=\"%.2f\">%02d:00</text>", x, axisY + 16, hour);
  }
  out.append("</g>");
}

}  // namespace

// The span is cut to the window, and an end before the start counts as the start. A span from 900
// to 1800 in a window of 3600 seconds begins at a quarter of the width and takes a quarter of it.
// The minimum width comes last, so that a span without length still shows.
BarGeometry PlaceBar(const TimeSpan& span, double windowSeconds) {
  const double seconds = windowSeconds > 0 ? windowSeconds : 1;
  const double start = Clamp(span.start, 0, seconds);
  const double end = Clamp(span.end, start, seconds);
  BarGeometry bar;
  bar.x = kTimelineLeft + start / seconds * kTimelineWidth;
  bar.width = std::max((end - start) / seconds * kTimelineWidth, kMinBarWidth);
  return bar;
}

// Each span takes the first lane whose latest end is not after its start, so spans in one lane do
// not overlap in time. The spans 0 to 100, 50 to 80 and 100 to 120 get lanes 0, 1 and 0: touching
// ends may share a lane. The result has one lane per span, in the order given.
std::vector<int> StackInLanes(const std::vector<TimeSpan>& spans) {
  std::vector<int> lanes;
  lanes.reserve(spans.size());
  std::vector<double> laneEnds;  // the latest end in each lane so far
  for (const TimeSpan& span : spans) {
    // A span that ends before it starts occupies its lane up to its start.
    const double end = std::max(span.end, span.start);
    std::size_t lane = 0;
    while (lane < laneEnds.size() && laneEnds[lane] > span.start) ++lane;
    if (lane == laneEnds.size()) {
      laneEnds.push_back(end);
    } else {
      laneEnds[lane] = std::max(laneEnds[lane], end);
    }
    lanes.push_back(static_cast<int>(lane));
  }
  return lanes;
}

void AppendTimelineSvg(std::string& out, double windowStart, double windowSeconds, const std::vector<TimelineBar>& bars,
                       std::string_view labelHtml) {
  std::vector<TimeSpan> spans;
  spans.reserve(bars.size());
  for (const TimelineBar& bar : bars) spans.push_back(bar.span);
  const std::vector<int> lanes = StackInLanes(spans);
  // Starting at one keeps room for a lane when there are no bars.
  int laneCount = 1;
  for (const int lane : lanes) laneCount = std::max(laneCount, lane + 1);

  const double axisY = kTimelineTop + laneCount * (kLaneHeight + kLaneGap);
  const double height = axisY + kAxisHeight;
  AppendF(out, "<svg class=\"timeline\" viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"", kTimelineViewWidth,
          height);
  out.append(labelHtml);
  out.append("\">");
  // SVG paints in document order, so the ticks go first and the bars cover them.
  AppendTicks(out, windowStart, windowSeconds, axisY);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const BarGeometry g = PlaceBar(bars[i].span, windowSeconds);
    const double y = kTimelineTop + lanes[i] * (kLaneHeight + kLaneGap);
    out.append("<rect class=\"");
    out.append(bars[i].cssClass);
    if (bars[i].marked) out.append(" crash");
    out.append("\" x=\"");
    AppendCoordinate(out, g.x);
    AppendF(out, "\" y=\"%.0f\" width=\"", y);
    AppendCoordinate(out, g.width);
    AppendF(out, "\" height=\"%.0f\"><title>", kLaneHeight);
    out.append(bars[i].titleHtml);
    out.append("</title></rect>");
    // The mark of a repeated call: a small wedge over the bar's start.
    if (bars[i].marked)
      AppendF(out, "<path class=\"crash-mark\" d=\"M%.2f %.0fl-4 -6h8z\"/>", g.x, y + kLaneHeight / 2);
  }
  out.append("</svg>");
}

// The scale is at least a full half hour, so a quiet day shows low bars instead of being
// stretched. If one slot holds twice kHalfHourSeconds, the scale doubles and the 100% line drops
// to half the chart's height.
double LoadScale(const std::array<std::int32_t, kHalfHours>& slots) {
  double scale = kHalfHourSeconds;
  for (const std::int32_t seconds : slots) scale = std::max(scale, static_cast<double>(seconds));
  return scale;
}

double LoadBarHeight(std::int32_t seconds, double scale) {
  if (seconds <= 0 || !(scale > 0)) return 0;
  return seconds / scale * kLoadChartHeight;
}

void AppendLoadChartSvg(std::string& out, const std::array<std::int32_t, kHalfHours>& slots,
                        std::string_view labelHtml) {
  const double scale = LoadScale(slots);
  const double bottom = kLoadTop + kLoadChartHeight;
  AppendF(out, "<svg class=\"load\" viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"", kLoadViewWidth,
          kLoadViewHeight);
  out.append(labelHtml);
  out.append("\"><g class=\"axis\">");
  // The quarters of a fully busy half hour, as the text chart labels them.
  for (int quarter = 1; quarter <= 4; ++quarter) {
    // The grid uses the same function and scale as the bars, so the two stay in step when the
    // scale grows.
    const double y = bottom - LoadBarHeight(static_cast<std::int32_t>(kHalfHourSeconds * quarter / 4), scale);
    AppendF(out, "<line class=\"grid\" x1=\"%.0f\" y1=\"%.2f\" x2=\"%.0f\" y2=\"%.2f\"/>", kLoadLeft, y,
            kLoadLeft + kLoadWidth, y);
    AppendF(out, "<text class=\"pct\" x=\"%.0f\" y=\"%.2f\">%d%%</text>", kLoadLeft - 4, y + 4, quarter * 25);
  }
  AppendF(out, "<line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\"/>", kLoadLeft, bottom, kLoadLeft + kLoadWidth,
          bottom);
  for (int hour = 0; hour <= 24; hour += 2)
    AppendF(out, "<text x=\"%.0f\" y=\"%.0f\">%d</text>", kLoadLeft + hour * 2 * kSlotWidth, bottom + 16, hour);
  out.append("</g>");
  for (int k = 0; k < kHalfHours; ++k) {
    const std::int32_t seconds = slots[static_cast<std::size_t>(k)];
    const double h = LoadBarHeight(seconds, scale);
    // The percentage is of a half hour, not of the scale, so it can exceed 100; the fraction is
    // cut off.
    const int percent = seconds > 0 ? static_cast<int>(seconds * 100.0 / kHalfHourSeconds) : 0;
    // Slot 3 is labelled 01:30 to 02:00: 3 / 2 is 1 with remainder 1, and 4 / 2 is 2 with none.
    // The bar is inset by 2 units on each side, which leaves gaps of 4.
    AppendF(out,
            "<rect class=\"slot\" data-seconds=\"%d\" x=\"%.0f\" y=\"%.2f\" width=\"%.0f\" height=\"%.2f\">"
            "<title>%02d:%02d\xE2\x80\x93%02d:%02d: %d s (%d%%)</title></rect>",
            static_cast<int>(seconds), kLoadLeft + k * kSlotWidth + 2, bottom - h, kSlotWidth - 4, h, k / 2, k % 2 * 30,
            (k + 1) / 2, (k + 1) % 2 * 30, static_cast<int>(seconds), percent);
  }
  out.append("</svg>");
}

// When all values are zero the scale is zero too, and this test avoids dividing by it.
double DayBarHeight(double value, double scale) {
  if (!(value > 0) || !(scale > 0)) return 0;
  return value / scale * kDayBarsHeight;
}

// The tallest value fills the chart's height, so charts made by separate calls do not share a
// scale. The bars share the full width: ten days get slots of 120 units, each with a bar of 96 and
// 12 free on either side.
void AppendDayBarsSvg(std::string& out, const std::vector<DayBar>& bars, std::string_view cssClass,
                      std::string_view unitHtml, std::string_view labelHtml) {
  constexpr double kLeft = 10, kTop = 8, kWidth = 1200, kAxis = 22;
  double scale = 0;
  for (const DayBar& bar : bars) scale = std::max(scale, bar.value);
  const double slot = bars.empty() ? kWidth : kWidth / static_cast<double>(bars.size());
  const double bottom = kTop + kDayBarsHeight;
  // A string_view need not end in a null byte, which %s relies on, hence the copy; it lives until
  // the call is over.
  AppendF(out, "<svg class=\"days %s\" viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"",
          std::string(cssClass).c_str(), kLeft * 2 + kWidth, bottom + kAxis);
  out.append(labelHtml);
  AppendF(out, "\"><g class=\"axis\"><line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\"/>", kLeft, bottom,
          kLeft + kWidth, bottom);
  // A label for every day while they fit, else for every few.
  const std::size_t step = bars.size() > 31 ? (bars.size() + 30) / 31 : 1;
  // The step is the bar count divided by 31, rounded up: 40 bars give 70 / 31 = 2, so at most 31
  // labels appear.
  for (std::size_t i = 0; i < bars.size(); i += step) {
    AppendF(out, "<text x=\"%.2f\" y=\"%.0f\">", kLeft + (static_cast<double>(i) + 0.5) * slot, bottom + 16);
    out.append(bars[i].labelHtml);
    out.append("</text>");
  }
  out.append("</g>");
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const DayBar& bar = bars[i];
    const double x = kLeft + static_cast<double>(i) * slot + slot * 0.1;
    // A missing day gets a stub of 3 units, which sets it apart from a day whose value is zero and
    // whose bar has no height.
    const double h = bar.missing ? 3 : DayBarHeight(bar.value, scale);
    AppendF(out, "<rect class=\"%s\" data-value=\"%.0f\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"><title>",
            bar.missing ? "day missing" : "day", bar.value, x, bottom - h, slot * 0.8, h);
    out.append(bar.labelHtml);
    if (bar.missing) {
      out.append(": &#8212;");
    } else {
      AppendF(out, ": %.0f ", bar.value);
      out.append(unitHtml);
    }
    out.append("</title></rect>");
  }
  out.append("</svg>");
}

// The shade is measured against a fixed half hour, not the busiest slot, so equal shades mean
// equal load in every row; anything above is capped at 1.
double HeatShade(std::int32_t seconds) {
  if (seconds <= 0) return 0;
  return std::min(1.0, seconds / kHalfHourSeconds);
}

// Rows are drawn from top to bottom in the order given, and the height grows with their number;
// without rows only the hour labels remain.
void AppendHeatMapSvg(std::string& out, const std::vector<HeatRow>& rows, std::string_view missingHtml,
                      std::string_view labelHtml) {
  constexpr double kLeft = 44, kTop = 4, kAxis = 20;
  const double height = kTop + static_cast<double>(rows.size()) * kHeatCellHeight + kAxis;
  AppendF(out, "<svg class=\"heat\" viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"",
          kLeft + kHeatCellWidth * kHalfHours + 10, height);
  out.append(labelHtml);
  out.append("\"><g class=\"axis\">");
  const double bottom = kTop + static_cast<double>(rows.size()) * kHeatCellHeight;
  for (int hour = 0; hour <= 24; hour += 2)
    AppendF(out, "<text x=\"%.0f\" y=\"%.0f\">%d</text>", kLeft + hour * 2 * kHeatCellWidth, bottom + 14, hour);
  out.append("</g>");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const HeatRow& row = rows[r];
    const double y = kTop + static_cast<double>(r) * kHeatCellHeight;
    AppendF(out, "<text class=\"pct\" x=\"%.0f\" y=\"%.1f\">", kLeft - 4, y + kHeatCellHeight - 3);
    out.append(row.labelHtml);
    out.append("</text>");
    // A missing row becomes one rectangle across the whole day, so that it is not taken for a day
    // with idle cells.
    if (row.missing) {
      AppendF(out, "<rect class=\"heat-missing\" x=\"%.0f\" y=\"%.1f\" width=\"%.0f\" height=\"%.0f\"><title>", kLeft,
              y + 1, kHeatCellWidth * kHalfHours, kHeatCellHeight - 2);
      out.append(row.labelHtml);
      out.append(": ");
      out.append(missingHtml);
      out.append("</title></rect>");
      continue;
    }
    for (int k = 0; k < kHalfHours; ++k) {
      const std::int32_t seconds = row.slots[static_cast<std::size_t>(k)];
      // The opacity runs from 0.06 to 1, so an idle cell stays faintly visible; a half busy one
      // gets 0.06 + 0.47 = 0.53.
      AppendF(out,
              "<rect class=\"cell\" data-seconds=\"%d\" x=\"%.0f\" y=\"%.1f\" width=\"%.0f\" height=\"%.0f\" "
              "fill-opacity=\"%.3f\"><title>",
              static_cast<int>(seconds), kLeft + k * kHeatCellWidth + 1, y + 1, kHeatCellWidth - 2, kHeatCellHeight - 2,
              0.06 + 0.94 * HeatShade(seconds));
      out.append(row.labelHtml);
      AppendF(out, " %02d:%02d\xE2\x80\x93%02d:%02d: %d s</title></rect>", k / 2, k % 2 * 30, (k + 1) / 2,
              (k + 1) % 2 * 30, static_cast<int>(seconds));
    }
  }
  out.append("</svg>");
}

}  // namespace quorvane
