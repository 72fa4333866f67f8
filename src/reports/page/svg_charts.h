// The page's charts as inline SVG, each a small function of numbers: the
// line's timeline across a window and the load by half hours. They know
// nothing of sessions or reports; the page hands them seconds and labels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The drawing area of the timeline, in the SVG's own units: the window's
// first second stands at kTimelineLeft, its end kTimelineWidth further on.
inline constexpr double kTimelineLeft = 20;
inline constexpr double kTimelineWidth = 1180;
inline constexpr double kTimelineViewWidth = kTimelineLeft * 2 + kTimelineWidth;
inline constexpr double kLaneHeight = 22;
inline constexpr double kLaneGap = 4;
// A session of no length still shows as a hair line.
inline constexpr double kMinBarWidth = 1;

// A stretch of the window, in seconds from its start.
struct TimeSpan {
  double start = 0;
  double end = 0;
};

// Where a bar stands and how wide it is, in the SVG's units: the span cut to
// the window (of `windowSeconds`) and scaled to the drawing width, at least
// kMinBarWidth wide. A window of no length counts as one second long.
struct BarGeometry {
  double x = 0;
  double width = 0;
};
BarGeometry PlaceBar(const TimeSpan& span, double windowSeconds);

// The lane of each span, in the order given: the first lane whose spans all
// end before this one starts (touching counts as apart), so overlapping
// spans never hide each other. Lanes count from 0.
std::vector<int> StackInLanes(const std::vector<TimeSpan>& spans);

// One bar of the timeline. `cssClass` picks its colour; `marked` adds the
// mark of a repeated call; `titleHtml` is shown on hover and is markup
// already (escaped by the caller).
struct TimelineBar {
  TimeSpan span;
  std::string_view cssClass;
  bool marked = false;
  std::string titleHtml;
};

// The timeline of a window that starts `windowStart` seconds after
// midnight and lasts `windowSeconds` (it may run past midnight: the hour
// ticks go on 23, 0, 1 without a seam). `labelHtml` names the chart for
// readers of the page that do not see it.
void AppendTimelineSvg(std::string& out, double windowStart, double windowSeconds, const std::vector<TimelineBar>& bars,
                       std::string_view labelHtml);

inline constexpr int kHalfHours = 48;
inline constexpr double kHalfHourSeconds = 1800;
inline constexpr double kLoadChartHeight = 170;

// The top of the load chart's scale in seconds: a fully busy half hour,
// or the largest slot when overlapping sessions filled one beyond that.
double LoadScale(const std::array<std::int32_t, kHalfHours>& slots);
// A slot's bar height for the scale; a slot at or below 0 has none.
double LoadBarHeight(std::int32_t seconds, double scale);

// The load of the line by half hours as bars, every slot's busy seconds in
// its bar's data-seconds and title, the hours 0 to 24 below.
void AppendLoadChartSvg(std::string& out, const std::array<std::int32_t, kHalfHours>& slots,
                        std::string_view labelHtml);

// One bar per day of a period, all to one scale (the largest value): the
// value in each bar's data-value, the day and the value in its title. A
// day `missing` from the log gets a low mark of its own instead of a bar.
struct DayBar {
  std::string labelHtml;  // "01.12"
  double value = 0;
  bool missing = false;
};
inline constexpr double kDayBarsHeight = 120;
double DayBarHeight(double value, double scale);
void AppendDayBarsSvg(std::string& out, const std::vector<DayBar>& bars, std::string_view cssClass,
                      std::string_view unitHtml, std::string_view labelHtml);

// The heat map of a period's load: a row per day, a cell per half hour,
// each shaded by its busy seconds against a fully busy half hour (its
// seconds in data-seconds and in its title). A `missing` day's row is
// drawn empty and says so.
struct HeatRow {
  std::string labelHtml;  // "01.12"
  std::array<std::int32_t, kHalfHours> slots{};
  bool missing = false;
};
inline constexpr double kHeatCellWidth = 24;
inline constexpr double kHeatCellHeight = 14;
// A cell's opacity: 0 for an idle half hour, up to 1 for a full one.
double HeatShade(std::int32_t seconds);
void AppendHeatMapSvg(std::string& out, const std::vector<HeatRow>& rows, std::string_view missingHtml,
                      std::string_view labelHtml);

}  // namespace quorvane
