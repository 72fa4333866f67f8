/*
 * Writes the sections of the period report as CP866 text tables: title, days, addresses, costs and
 * mean load. Each section is a separate function that reads the totals and prints to the given
 * file, so the order of the calls is the order in the report. The row formats and the frame
 * helpers describe the same columns twice, once as printf widths and once as numbers, and must be
 * changed together. Optional columns for cost and crash polls are printed as separate pieces
 * between the fixed part of a row and its end.
 */
#include "period/period_report.h"

#include <cmath>
#include <string>

#include "base/cp866.h"
#include "base/format.h"
#include "reports/histogram.h"
#include "reports/report_frame.h"
#include "reports/report_text.h"

namespace quorvane {
namespace {

// In CP866 each character is one byte, box lines included, so printf's widths, which count bytes,
// line up on the page.
constexpr auto kTitleDay = Cp866("\n            Статистика за %2.2d.%2.2d-%2.2d.%2.2d \n");
constexpr auto kTitleWindow =
    Cp866("\n     Статистика за %2.2d.%2.2d-%2.2d.%2.2d  время с %2.2d:%2.2d по %2.2d:%2.2d \n");

// The days: date 7, in 6, out 6, failures 6, callers 6, received 12, sent 12,
// busy 11, and the cost 10 with tariffs.
constexpr auto kDaysHeader = Cp866("║ Дата  │ Вход.│Исход.│ Сбой │  ББС │   Принято  │  Передано  │  Занято   ");
// An optional column brings its own left border, and the right border comes from the row end. That
// is why it can be left out without touching the other formats.
constexpr auto kDaysHeaderCost = Cp866("│ Стоимость");
constexpr auto kDayRow = Cp866("║ %2.2d.%2.2d │%6d│%6d│%6d│%6d│%12.0f│%12.0f│%4d:%2.2d:%2.2d ");
constexpr auto kDaysTotal = Cp866("║Всего: │%6d│%6d│%6d│%6d│%12.0f│%12.0f│%4d:%2.2d:%2.2d ");
constexpr auto kCostCell = Cp866("│%10.2f");
// A day of which the log holds no line is said to be so across the row, so
// that a day packed away does not read as a quiet one.
constexpr auto kMissingDay = Cp866("║ %2.2d.%2.2d │%-*s");
constexpr auto kMissingText = Cp866(" в логе нет ни одной строки этого дня");
// The room after the date column, inner borders included: 65 characters. The cost column adds its
// border and 10 more, which makes 76.
constexpr int kDaysInnerWidth = 6 + 1 + 6 + 1 + 6 + 1 + 6 + 1 + 12 + 1 + 12 + 1 + 11;
constexpr int kCostWidth = 10;

// The addresses: address 18, received 12, sent 12, CPS 8, time 12,
// sessions 6, crash-poll repeats 5 (with "/c="), last day seen 7.
constexpr auto kAddressHeader = Cp866("║       Адрес      │   Принято  │  Передано  │  CPS   │ Общее время│Сессий");
constexpr auto kCrashHeader = Cp866("│Повт.");
constexpr auto kLastSeenHeader = Cp866("│Послед.║\n");
constexpr auto kAddressRow = Cp866("║%-18s│%12.0f│%12.0f│%8.0f│%5d:%2.2d:%2.2d │%6d");
constexpr auto kBbsUserRow = Cp866("║BBS user %2.2d       │%12.0f│%12.0f│%8.0f│%5d:%2.2d:%2.2d │%6d");
// The same rows with the figures as the whole numbers they round to.
constexpr auto kAddressRowWhole = Cp866("║%-18s│%12lld│%12lld│%8lld│%5d:%2.2d:%2.2d │%6d");
constexpr auto kBbsUserRowWhole = Cp866("║BBS user %2.2d       │%12lld│%12lld│%8lld│%5d:%2.2d:%2.2d │%6d");
// The label takes 15 characters and the count 3, which fills the 18 of the address column. The
// mean CPS has one decimal here, while the address rows show whole numbers.
constexpr auto kAddressTotal = Cp866("║Всего адресов: %-3d│%12.0f│%12.0f│%8.1f│%5d:%2.2d:%2.2d │%6d");
constexpr auto kCrashCell = Cp866("│%5d");
constexpr auto kLastSeenCell = Cp866("│ %2.2d.%2.2d ║\n");
// As wide as the cell with a date, so the right border stays in line.
constexpr auto kNoLastSeen = Cp866("│       ║\n");

// The tariffs: address 18, costs 10 and 10, times 11 and 11.
constexpr auto kCostHeading1 = Cp866("║       Адрес      │ Стоимость│ Стоимость│   Время   │   Время   ║\n");
constexpr auto kCostHeading2 = Cp866("║                  │   вход.  │  исход.  │   вход.   │   исход.  ║\n");
constexpr auto kCostRow = Cp866("║%-18s│%10.2f│%10.2f│%5d:%2.2d:%2.2d│%5d:%2.2d:%2.2d║\n");
constexpr auto kCostTotal = Cp866("║Всего             │%10.2f│%10.2f│%5d:%2.2d:%2.2d│%5d:%2.2d:%2.2d║\n");

constexpr auto kLoadHeading = Cp866("\n   Средняя занятость линии по получасам, дней в логе: %d \n");

constexpr auto kRowEnd = Cp866("║\n");

// The widths are those of the cells between the borders: the date takes 7 as a space, five
// characters and a space.
void DaysFrame(TextWriter& file, FrameKind kind, bool cost) {
  if (cost) {
    WriteFrameLine(file, kind, {7, 6, 6, 6, 6, 12, 12, 11, kCostWidth});
  } else {
    WriteFrameLine(file, kind, {7, 6, 6, 6, 6, 12, 12, 11});
  }
}

void AddressFrame(TextWriter& file, FrameKind kind, bool crash) {
  if (crash) {
    WriteFrameLine(file, kind, {18, 12, 12, 8, 12, 6, 5, 7});
  } else {
    WriteFrameLine(file, kind, {18, 12, 12, 8, 12, 6, 7});
  }
}

void CostFrame(TextWriter& file, FrameKind kind) { WriteFrameLine(file, kind, {18, 10, 10, 11, 11}); }

// Closes an ordinary row and the total row. A missing day does not use it, because its text
// already fills the cost column.
void EndDayRow(const PeriodLayout& layout, double cost, TextWriter& file) {
  if (layout.tariffs) Printf(file, kCostCell, cost);
  Printf(file, kRowEnd);
}

}  // namespace

// Ties round to even, as printf rounds: thousands of rows of a long period
// are written without printf's conversion of a double.
bool WholeFigure(double value, long long& whole) {
  // Written as a negated comparison so that NaN is turned away too, as comparing with NaN is
  // false. The limit also keeps the sum below under 2^53, where neighbouring doubles are exactly 1
  // apart.
  if (!(std::fabs(value) < 1e15)) return false;
  // Below 2^52 adding 2^52 leaves no fraction bits, so the addition itself
  // rounds to the nearest, ties to even; std::nearbyint would do the same
  // from the maths library, which the program otherwise never loads.
  constexpr double kNoFraction = 4503599627370496.0;
  // 2.5 becomes 2 and 3.5 becomes 4. The two steps must stay as they are written: simplified as
  // ordinary algebra, they would cancel out and round nothing. The absolute value keeps the sum at
  // 2^52 or above.
  const double magnitude = (std::fabs(value) + kNoFraction) - kNoFraction;
  const double rounded = std::signbit(value) ? -magnitude : magnitude;
  // For -0.3 printf writes "-0", which an integer cannot express, so the caller is sent back to
  // the floating-point format.
  if (rounded == 0 && std::signbit(value)) return false;
  whole = static_cast<long long>(rounded);
  return true;
}

void WritePeriodTitle(const PeriodLayout& layout, TextWriter& file) {
  // The time of day is named only when the window is narrower than 00:00 to 23:59 or runs past
  // midnight.
  const bool wholeDay =
      layout.startHour == 0 && layout.startMinute == 0 && layout.endHour == 23 && layout.endMinute == 59;
  if (wholeDay) {
    Printf(file, kTitleDay, layout.first.day, layout.first.month, layout.last.day, layout.last.month);
  } else {
    Printf(file, kTitleWindow, layout.first.day, layout.first.month, layout.last.day, layout.last.month,
           layout.startHour, layout.startMinute, layout.endHour, layout.endMinute);
  }
}

void WritePeriodDays(const PeriodTotals& totals, const PeriodLayout& layout, TextWriter& file) {
  const bool cost = layout.tariffs;
  DaysFrame(file, FrameKind::kTop, cost);
  Printf(file, kDaysHeader);
  if (cost) Printf(file, kDaysHeaderCost);
  Printf(file, kRowEnd);
  DaysFrame(file, FrameKind::kSeparator, cost);

  for (const PeriodDay& day : totals.days()) {
    if (!day.inLog) {
      const int width = kDaysInnerWidth + (cost ? 1 + kCostWidth : 0);
      // The star in the format takes `width` first and then the text, and pads on the right up to
      // the border. Only the date and this text are printed, so none of the day's zero figures
      // appear.
      Printf(file, kMissingDay, day.date.day, day.date.month, width, kMissingText.data);
      Printf(file, kRowEnd);
      continue;
    }
    const ClockTime busy = PeriodClock(day.busySeconds);
    Printf(file, kDayRow, day.date.day, day.date.month, day.incoming, day.outgoing, day.failures, day.bbsCallers,
           day.received, day.sent, busy.hours, busy.minutes, busy.seconds);
    EndDayRow(layout, day.cost, file);
  }

  DaysFrame(file, FrameKind::kSeparator, cost);
  const PeriodDay sum = totals.DaysTotal();
  const ClockTime busy = PeriodClock(sum.busySeconds);
  Printf(file, kDaysTotal, sum.incoming, sum.outgoing, sum.failures, sum.bbsCallers, sum.received, sum.sent, busy.hours,
         busy.minutes, busy.seconds);
  EndDayRow(layout, sum.cost, file);
  DaysFrame(file, FrameKind::kBottom, cost);
}

void WritePeriodAddresses(const PeriodTotals& totals, const PeriodLayout& layout, TextWriter& file) {
  const bool crash = layout.crashColumn;
  AddressFrame(file, FrameKind::kTop, crash);
  Printf(file, kAddressHeader);
  if (crash) Printf(file, kCrashHeader);
  Printf(file, kLastSeenHeader);
  AddressFrame(file, FrameKind::kSeparator, crash);

  // Moves on only for hidden callers, so they are numbered 01, 02 and so on in listing order,
  // whatever stands between them.
  int bbsUser = 0;
  for (const auto& [text, figures] : totals.AddressesInOrder()) {
    const PeriodAddress& a = *figures;
    const ClockTime time = PeriodClock(a.duration);
    const double cps = a.MeanCps();
    long long received = 0;
    long long sent = 0;
    long long wholeCps = 0;
    // All three figures must fit, since a row is printed with one format as a whole. If one is
    // refused, the row falls back to the doubles, and the integers, some perhaps still zero, are
    // not used. Both ways print the same digits in the same widths.
    const bool whole = WholeFigure(a.received, received) && WholeFigure(a.sent, sent) && WholeFigure(cps, wholeCps);
    if (layout.bbsMode == BbsMode::kHidden && a.bbsUser) {
      ++bbsUser;
      if (whole) {
        Printf(file, kBbsUserRowWhole, bbsUser, received, sent, wholeCps, time.hours, time.minutes, time.seconds,
               a.sessions);
      } else {
        Printf(file, kBbsUserRow, bbsUser, a.received, a.sent, cps, time.hours, time.minutes, time.seconds, a.sessions);
      }
    } else if (whole) {
      Printf(file, kAddressRowWhole, text->c_str(), received, sent, wholeCps, time.hours, time.minutes, time.seconds,
             a.sessions);
    } else {
      Printf(file, kAddressRow, text->c_str(), a.received, a.sent, cps, time.hours, time.minutes, time.seconds,
             a.sessions);
    }
    if (crash) Printf(file, kCrashCell, a.crashRepeats);
    Printf(file, kLastSeenCell, a.lastSeen.day, a.lastSeen.month);
  }

  AddressFrame(file, FrameKind::kSeparator, crash);
  const PeriodAddress sum = totals.AddressesTotal();
  const ClockTime time = PeriodClock(sum.duration);
  Printf(file, kAddressTotal, static_cast<int>(totals.AddressCount()), sum.received, sum.sent, sum.MeanCps(),
         time.hours, time.minutes, time.seconds, sum.sessions);
  if (crash) Printf(file, kCrashCell, sum.crashRepeats);
  // Without addresses there is no last day, so a blank cell takes its place.
  if (totals.AddressCount() > 0) {
    Printf(file, kLastSeenCell, sum.lastSeen.day, sum.lastSeen.month);
  } else {
    Printf(file, kNoLastSeen);
  }
  AddressFrame(file, FrameKind::kBottom, crash);
}

void WritePeriodCosts(const PeriodTotals& totals, TextWriter& file) {
  CostFrame(file, FrameKind::kTop);
  Printf(file, kCostHeading1);
  Printf(file, kCostHeading2);
  CostFrame(file, FrameKind::kSeparator);
  for (const PeriodTariff& row : totals.tariffs()) {
    const ClockTime in = PeriodClock(row.inSeconds);
    const ClockTime out = PeriodClock(row.outSeconds);
    Printf(file, kCostRow, row.address.c_str(), row.inCost, row.outCost, in.hours, in.minutes, in.seconds, out.hours,
           out.minutes, out.seconds);
  }
  CostFrame(file, FrameKind::kSeparator);
  const PeriodTariff sum = totals.TariffsTotal();
  const ClockTime in = PeriodClock(sum.inSeconds);
  const ClockTime out = PeriodClock(sum.outSeconds);
  Printf(file, kCostTotal, sum.inCost, sum.outCost, in.hours, in.minutes, in.seconds, out.hours, out.minutes,
         out.seconds);
  CostFrame(file, FrameKind::kBottom);
}

// Averages over the days found in the log, not over the length of the period, so missing days do
// not pull the load down. The cast drops the fraction: 1000 seconds over 3 days give 333.
HourHistogram MeanLoad(const PeriodTotals& totals) {
  HourHistogram mean;
  const int days = totals.DaysInLog();
  // Avoids a division by zero when the log holds none of the days; the histogram is returned as it
  // was constructed.
  if (days == 0) return mean;
  for (std::size_t k = 0; k < mean.slots.size(); ++k)
    mean.slots[k] = static_cast<std::int32_t>(totals.load()[k] / days);
  return mean;
}

// The heading gives the same day count that MeanLoad divides by, so the reader can see how many
// days the averages rest on.
void WritePeriodLoad(const PeriodTotals& totals, TextWriter& file) {
  Printf(file, kLoadHeading, totals.DaysInLog());
  DrawHourHistogram(MeanLoad(totals), file);
}

}  // namespace quorvane
