/*
 * Checks the geometry functions by their numbers and the SVG writers by counting and finding
 * pieces of the text they append. Expected positions and sizes come mostly from the header's
 * constants, so they follow a resized drawing. The searched markup is literal, which pins class
 * names, attribute order and title wording.
 */
#include "reports/page/svg_charts.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// The search resumes one character after each hit, so overlapping matches count too.
std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// In a window of 3600 seconds the span -600 to 1800 is cut to 0 to 1800, half the scale: x 20,
// width 590. A window of no length counts as one second, so 10 to 20 is held at its end: x 1200,
// width 1.
TEST(SvgCharts, ABarStandsAtItsTimesOnTheWindowsScale) {
  const double day = 86400;
  const struct {
    TimeSpan span;
    double windowSeconds;
    double x;
    double width;
  } cases[] = {
      {{0, day}, day, kTimelineLeft, kTimelineWidth},  // the whole window
      {{day / 2, day / 2 + day / 4}, day, kTimelineLeft + kTimelineWidth / 2, kTimelineWidth / 4},
      {{3600, 3600}, 7200, kTimelineLeft + kTimelineWidth / 2, kMinBarWidth},        // no length: a hair line
      {{3600, 3000}, 7200, kTimelineLeft + kTimelineWidth / 2, kMinBarWidth},        // an end before the start
      {{-600, 1800}, 3600, kTimelineLeft, kTimelineWidth / 2},                       // cut at the window's start
      {{1800, 9000}, 3600, kTimelineLeft + kTimelineWidth / 2, kTimelineWidth / 2},  // and at its end
      {{10, 20}, 0, kTimelineLeft + kTimelineWidth, kMinBarWidth},                   // a window of no length
  };
  for (const auto& c : cases) {
    const BarGeometry bar = PlaceBar(c.span, c.windowSeconds);
    EXPECT_DOUBLE_EQ(c.x, bar.x) << c.span.start << "-" << c.span.end;
    EXPECT_DOUBLE_EQ(c.width, bar.width) << c.span.start << "-" << c.span.end;
  }
}

// In the third case 0-100 holds lane 0, 10-20 takes lane 1 and 15-30 lane 2; 25-50 returns to lane
// 1, free since 20, and 120-130 to lane 0.
TEST(SvgCharts, OverlappingSpansGoIntoLanesOfTheirOwn) {
  const struct {
    std::vector<TimeSpan> spans;
    std::vector<int> lanes;
  } cases[] = {
      {{}, {}},
      {{{0, 10}, {20, 30}, {30, 40}}, {0, 0, 0}},  // touching is apart
      {{{0, 100}, {10, 20}, {15, 30}, {25, 50}, {120, 130}}, {0, 1, 2, 1, 0}},
      {{{0, 100}, {0, 100}, {0, 100}}, {0, 1, 2}},
      {{{50, 40}, {45, 60}, {50, 55}}, {0, 1, 0}},  // an end before the start: it stands at its start
  };
  for (const auto& c : cases) EXPECT_EQ(c.lanes, StackInLanes(c.spans));
}

TEST(SvgCharts, TheTimelineHasOneBarPerSpanAndMarksTheRepeatedCalls) {
  std::string svg;
  const std::vector<TimelineBar> bars = {
      {{0, 600}, "in", false, "a &amp; b"},
      {{300, 900}, "proc", false, "fax"},
      {{1000, 1100}, "in", true, "again"},
  };
  // 23:00 to 01:59 over midnight: the ticks run on without a seam.
  AppendTimelineSvg(svg, 23 * 3600.0, 3 * 3600.0, bars, "timeline");
  EXPECT_EQ(3u, Count(svg, "<rect class=\""));
  // The leading space and closing quote match the class added to a marked bar but not crash-mark,
  // which is counted on its own.
  EXPECT_EQ(1u, Count(svg, " crash\""));
  EXPECT_EQ(1u, Count(svg, "class=\"crash-mark\""));
  EXPECT_NE(std::string::npos, svg.find("<title>a &amp; b</title>"));
  const std::size_t t23 = svg.find(">23:00<"), t00 = svg.find(">00:00<"), t01 = svg.find(">01:00<"),
                    t02 = svg.find(">02:00<");
  // Checking t02 alone is enough: npos is the largest size_t, so a missing earlier tick makes one
  // of the comparisons below fail.
  ASSERT_NE(std::string::npos, t02);
  EXPECT_LT(t23, t00);
  EXPECT_LT(t00, t01);
  EXPECT_LT(t01, t02);
  // The second bar overlaps the first: one lane further down.
  EXPECT_NE(std::string::npos, svg.find("y=\"32\""));
  EXPECT_EQ(std::string::npos, svg.find("nan"));
}

TEST(SvgCharts, LoadBarsAreInTheRatiosOfTheirSeconds) {
  std::array<std::int32_t, kHalfHours> slots{};
  EXPECT_DOUBLE_EQ(kHalfHourSeconds, LoadScale(slots));
  slots[3] = 900;
  slots[4] = 1800;
  slots[5] = -300;  // a session over midnight may leave a negative amount
  EXPECT_DOUBLE_EQ(kLoadChartHeight / 2, LoadBarHeight(slots[3], LoadScale(slots)));
  EXPECT_DOUBLE_EQ(kLoadChartHeight, LoadBarHeight(slots[4], LoadScale(slots)));
  EXPECT_DOUBLE_EQ(0, LoadBarHeight(slots[5], LoadScale(slots)));
  // Overlapping sessions may fill a slot past its length: the scale grows.
  slots[6] = 3600;
  EXPECT_DOUBLE_EQ(3600, LoadScale(slots));
  // The same 900 seconds drop from 85 units to 42.5 once the scale doubles to 3600.
  EXPECT_DOUBLE_EQ(kLoadChartHeight / 4, LoadBarHeight(slots[3], LoadScale(slots)));

  std::string svg;
  AppendLoadChartSvg(svg, slots, "load");
  EXPECT_EQ(48u, Count(svg, "<rect class=\"slot\""));
  EXPECT_NE(std::string::npos, svg.find("data-seconds=\"900\""));
  // The literal is split because a hex escape takes in every hex digit that follows: \x93 directly
  // before 24 would be read as one longer escape.
  EXPECT_NE(std::string::npos, svg.find("<title>23:30\xE2\x80\x93"
                                        "24:00: 0 s (0%)</title>"));
}

TEST(SvgCharts, TheHeatMapHasACellPerHalfHourOfEveryDayInTheLog) {
  HeatRow busy{"01.12", {}, false};
  busy.slots[20] = 900;
  busy.slots[21] = 2400;  // overlapping sessions: more than the half hour
  const HeatRow missing{"02.12", {}, true};
  std::string svg;
  AppendHeatMapSvg(svg, {busy, missing, HeatRow{"03.12", {}, false}}, "not in the log", "load");
  // The two days in the log give 96 cells, the idle one included; the missing day has none.
  EXPECT_EQ(2u * kHalfHours, Count(svg, "<rect class=\"cell\""));
  EXPECT_EQ(1u, Count(svg, "<rect class=\"heat-missing\""));
  EXPECT_EQ(1u, Count(svg, "<title>02.12: not in the log</title>"));
  EXPECT_EQ(1u, Count(svg, "data-seconds=\"900\""));
  EXPECT_EQ(1u, Count(svg,
                      "<title>01.12 10:00\xE2\x80\x93"
                      "10:30: 900 s</title>"));
  EXPECT_DOUBLE_EQ(0, HeatShade(0));
  EXPECT_DOUBLE_EQ(0.5, HeatShade(900));
  EXPECT_DOUBLE_EQ(1, HeatShade(2400));
}

TEST(SvgCharts, DayBarsShareOneScale) {
  std::string svg;
  AppendDayBarsSvg(svg, {{"01.12", 10, false}, {"02.12", 0, true}, {"03.12", 40, false}}, "sessions", "calls",
                   "sessions per day");
  // The needle leaves the class value open, so it counts the missing day's mark along with the two
  // bars.
  EXPECT_EQ(3u, Count(svg, "<rect class=\"day"));
  EXPECT_EQ(1u, Count(svg, "<rect class=\"day missing\""));
  EXPECT_EQ(1u, Count(svg, "<title>03.12: 40 calls</title>"));
  EXPECT_DOUBLE_EQ(kDayBarsHeight / 4, DayBarHeight(10, 40));
  EXPECT_DOUBLE_EQ(0, DayBarHeight(0, 40));
}

}  // namespace
}  // namespace quorvane
