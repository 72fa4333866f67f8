/*
 * Checks the period forms in three steps: which arguments count as a period, which dates and
 * verdict they give, and how they interact with other date options. Today is passed in as a fixed
 * date, so leap years and year changes are tested without the system clock. The last test goes
 * through ApplyOptionAt, where one set of options is carried from call to call.
 */
#include "config/period_option.h"

#include <gtest/gtest.h>

#include "config/option_table.h"
#include "config/run_options.h"

namespace quorvane {
namespace {

// A form is accepted on the strength of its start alone, hence "01.12-" and "1/12-x" are periods,
// while "2026-12-24" is not: "2026" before its first dash is no day and month.
TEST(IsPeriodArgument, OnlyTheTwoEndsOrAWordMakeAPeriod) {
  struct Case {
    const char* arg;
    bool period;
  } cases[] = {
      {"/d=01.12-24.12", true}, {"/D=1.12-AUTO", true},   {"/d=auto-auto", true}, {"/d=week", true},
      {"/d=MONTH", true},       {"/d=01.12-", true},      {"/d=1/12-x", true},  // a period gone wrong after its "-"
      {"/d=15-12", false},      {"/d=2026-12-24", false},                       // a day, as it always was
      {"/d=auto", false},       {"/d=01.12", false},      {"/d=weekly", false},   {"/d=-01.12", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.period, IsPeriodArgument(c.arg)) << c.arg;
}

// A yearless date later than today falls in the year before: with today at 15.03.2026, "16.03"
// becomes 2025 and "10.03" stays in 2026. "29.02-auto" on that day reaches back to 2024, the last
// year before it with such a day, and is therefore too long. Kept in the table are also the dates
// of reversed and overlong periods, since both ends are placed before those checks.
TEST(ParsePeriodArgument, DatesArePlacedAndChecked) {
  struct Case {
    const char* arg;
    Date today;
    PeriodCheck check;
    Date first, last;
  } cases[] = {
      {"/d=01.12-24.12", {2026, 12, 25}, PeriodCheck::kOk, {2026, 12, 1}, {2026, 12, 24}},
      {"/d=1.12-auto", {2026, 12, 25}, PeriodCheck::kOk, {2026, 12, 1}, {2026, 12, 24}},
      // Over New Year: the December days are last year's.
      {"/d=20.12-05.01", {2027, 1, 10}, PeriodCheck::kOk, {2026, 12, 20}, {2027, 1, 5}},
      {"/d=auto-auto", {2028, 3, 1}, PeriodCheck::kOk, {2028, 2, 29}, {2028, 2, 29}},
      {"/d=week", {2028, 3, 1}, PeriodCheck::kOk, {2028, 2, 23}, {2028, 2, 29}},
      {"/d=week", {2027, 1, 3}, PeriodCheck::kOk, {2026, 12, 27}, {2027, 1, 2}},
      {"/d=month", {2027, 1, 1}, PeriodCheck::kOk, {2026, 12, 1}, {2026, 12, 31}},
      {"/d=month", {2028, 3, 15}, PeriodCheck::kOk, {2028, 3, 1}, {2028, 3, 14}},
      {"/d=month", {2028, 3, 1}, PeriodCheck::kOk, {2028, 2, 1}, {2028, 2, 29}},
      // The longest: from the leap day through the day before it comes again.
      {"/d=29.02-28.02", {2029, 3, 1}, PeriodCheck::kOk, {2028, 2, 29}, {2029, 2, 28}},
      {"/d=29.02-01.03", {2029, 3, 1}, PeriodCheck::kTooLong, {2028, 2, 29}, {2029, 3, 1}},
      {"/d=29.02-auto", {2026, 3, 15}, PeriodCheck::kTooLong, {2024, 2, 29}, {2026, 3, 14}},
      {"/d=10.03-01.03", {2026, 3, 15}, PeriodCheck::kReversed, {2026, 3, 10}, {2026, 3, 1}},
      {"/d=16.03-auto", {2026, 3, 15}, PeriodCheck::kOk, {2025, 3, 16}, {2026, 3, 14}},
      {"/d=01.13-05.03", {2026, 3, 15}, PeriodCheck::kMalformed, {}, {}},
      {"/d=31.02-05.03", {2026, 3, 15}, PeriodCheck::kMalformed, {}, {}},
      {"/d=01.03-", {2026, 3, 15}, PeriodCheck::kMalformed, {}, {}},
      {"/d=01.03-5", {2026, 3, 15}, PeriodCheck::kMalformed, {}, {}},
      {"/d=00.03-05.03", {2026, 3, 15}, PeriodCheck::kMalformed, {}, {}},
  };
  for (const Case& c : cases) {
    const DatePeriod period = ParsePeriodArgument(c.arg, c.today);
    EXPECT_TRUE(period.asked) << c.arg;
    EXPECT_EQ(c.check, period.check) << c.arg;
    // The dates mean nothing here: for 31.02 the first day has already been stored when the
    // calendar check rejects it.
    if (c.check == PeriodCheck::kMalformed) continue;
    EXPECT_EQ(c.first, period.first) << c.arg;
    EXPECT_EQ(c.last, period.last) << c.arg;
  }
  // These days lie 365 apart, and counting both ends gives 366, exactly the limit; one day more is
  // kTooLong in the table above.
  EXPECT_EQ(366, ParsePeriodArgument("/d=29.02-28.02", {2029, 3, 1}).Days());
  // The text is kept for a rejected period too, without its prefix.
  EXPECT_STREQ("10.03-01.03", ParsePeriodArgument("/D=10.03-01.03", {2026, 3, 15}).text);
}

// All three calls share one target. The single day in the middle must clear the period mark left
// by "week", and the period after it must set the mark again.
TEST(ParsePeriodArgument, TheLastDateOptionWins) {
  RunOptions options;
  TimeWindow window;
  OptionTarget target{options, window, {2026, 3, 15}};
  ApplyOptionAt("/d=week", 0, OptionPass::kOptionPass, target);
  EXPECT_TRUE(options.period.asked);
  ApplyOptionAt("/d=10.03", 0, OptionPass::kOptionPass, target);
  EXPECT_FALSE(options.period.asked);
  EXPECT_EQ(10, window.day);
  ApplyOptionAt("/d=01.03-auto", 0, OptionPass::kOptionPass, target);
  EXPECT_TRUE(options.period.asked);
  EXPECT_EQ((Date{2026, 3, 1}), options.period.first);
}

}  // namespace
}  // namespace quorvane
