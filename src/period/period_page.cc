/*
 * Turns a period's totals into one HTML page by appending section after section to a single
 * string. MakePeriodPage sets up a Page, which holds the input, the words of the chosen language
 * and the growing output, and passes it to the Write functions in the order the sections appear.
 * Those read the totals without changing them and leave the row cells to the Append helpers, so
 * that ordinary rows and total rows share one column order. Fixed words are kept in CP866 and
 * converted as they are written, while markup and figures are appended as they are. The heat map
 * and the cost section depend on the layout.
 */
#include "period/period_page.h"

#include "base/cp866.h"
#include "base/format.h"
#include "reports/page/html_page.h"
#include "reports/page/html_text.h"
#include "reports/page/page_words.h"
#include "reports/page/svg_charts.h"

namespace quorvane {
namespace {

// The period page's own words; the shared ones are PageWords.
struct PeriodWords {
  // Holds only views, so what they point to must live as long as the words are used; the two
  // tables below point to constants with static storage. A new word needs an entry in both
  // languages: one left out would compile and show as empty text.
  std::string_view tileBusy, tileDays;
  std::string_view days, sessionsLabel, bytesLabel, sessionsUnit, heat, heatLabel, missing;
  std::string_view dayTable, date, in, out, handshake, human, busy;
  std::string_view sessions, crash, lastSeen, total;
};

// Plain ASCII has the same bytes in CP866, so the English words can go through the same conversion
// as the Russian ones. Designated initializers must keep the order in which the fields are
// declared.
constexpr PeriodWords kEnglish = {
    .tileBusy = "the line was busy",
    .tileDays = "days in the log",
    .days = "Day by day",
    .sessionsLabel = "Mail sessions of every day",
    .bytesLabel = "Bytes received and sent every day",
    .sessionsUnit = "mail sessions",
    .heat = "The line's load",
    .heatLabel = "Busy seconds of every half hour of every day",
    .missing = "no line of this day in the log",
    .dayTable = "Days",
    .date = "Day",
    .in = "In",
    .out = "Out",
    .handshake = "Handshake failures",
    .human = "Human callers",
    .busy = "Busy",
    .sessions = "Sessions",
    .crash = "Crash polls",
    .lastSeen = "Last day",
    .total = "Total",
};

// Each converted text is a named constant because kRussian keeps only views: a temporary result of
// Cp866 would not outlive the initializer.
constexpr auto kRuTileBusy = Cp866("линия была занята");
constexpr auto kRuTileDays = Cp866("дней в логе");
constexpr auto kRuDays = Cp866("По дням");
constexpr auto kRuSessionsLabel = Cp866("Почтовые сессии каждого дня");
constexpr auto kRuBytesLabel = Cp866("Байты, принятые и переданные за каждый день");
constexpr auto kRuSessionsUnit = Cp866("почтовых сессий");
constexpr auto kRuHeat = Cp866("Загрузка линии");
constexpr auto kRuHeatLabel = Cp866("Занятые секунды каждого получаса каждого дня");
constexpr auto kRuMissing = Cp866("в логе нет ни одной строки этого дня");
constexpr auto kRuDayTable = Cp866("Дни");
constexpr auto kRuDate = Cp866("Дата");
constexpr auto kRuIn = Cp866("Вход.");
constexpr auto kRuOut = Cp866("Исход.");
constexpr auto kRuHandshake = Cp866("Сбои");
constexpr auto kRuHuman = Cp866("ББС");
constexpr auto kRuBusy = Cp866("Занято");
constexpr auto kRuSessions = Cp866("Сессий");
constexpr auto kRuCrash = Cp866("Повт.");
constexpr auto kRuLastSeen = Cp866("Послед.");
constexpr auto kRuTotal = Cp866("Всего");

constexpr PeriodWords kRussian = {
    .tileBusy = kRuTileBusy,
    .tileDays = kRuTileDays,
    .days = kRuDays,
    .sessionsLabel = kRuSessionsLabel,
    .bytesLabel = kRuBytesLabel,
    .sessionsUnit = kRuSessionsUnit,
    .heat = kRuHeat,
    .heatLabel = kRuHeatLabel,
    .missing = kRuMissing,
    .dayTable = kRuDayTable,
    .date = kRuDate,
    .in = kRuIn,
    .out = kRuOut,
    .handshake = kRuHandshake,
    .human = kRuHuman,
    .busy = kRuBusy,
    .sessions = kRuSessions,
    .crash = kRuCrash,
    .lastSeen = kRuLastSeen,
    .total = kRuTotal,
};

// The state that the Write functions share. The three references must stay valid until the page is
// finished; `out` is the only member that changes, and the sections appear in it in the order of
// the calls.
struct Page {
  const PeriodPageData& data;
  const PageWords& w;  // shared with the day page
  const PeriodWords& own;
  std::string out;

  // Gives the converted words as a separate string, for helpers that take them as an argument;
  // Words puts them straight into the page instead.
  std::string Head(std::string_view cp866) const {
    std::string html;
    AppendHtmlCp866(html, cp866);
    return html;
  }
  void Words(std::string_view cp866) { AppendHtmlCp866(out, cp866); }
  // Appends without any conversion, so it is meant for ready markup and for plain text such as the
  // digits and dot of DayText. Words in CP866 go through Words or Head.
  void Markup(std::string_view html) { out.append(html); }
};

std::string DayText(const Date& date) {
  std::string text;
  AppendF(text, "%02d.%02d", date.day, date.month);
  return text;
}

// Hours take as many digits as they need, minutes and seconds always two: 1, 2 and 3 are written
// as 1:02:03. The text is added to what `out` already holds.
void AppendClock(std::string& out, double seconds) {
  const ClockTime t = PeriodClock(seconds);
  AppendF(out, "%d:%02d:%02d", t.hours, t.minutes, t.seconds);
}

void WriteHeader(Page& p) {
  const PeriodLayout& l = p.data.layout;
  std::string title;
  AppendHtmlCp866(title, p.w.title);
  // The three escaped bytes are the en dash in UTF-8. They go in directly because CP866 has no
  // such character, and the title is already page text by this point.
  AppendF(title, " %02d.%02d.%04d\xE2\x80\x93%02d.%02d.%04d", l.first.day, l.first.month, l.first.year, l.last.day,
          l.last.month, l.last.year);
  // Only 00:00 to 23:59 counts as the whole day and leaves the clock times out; a window from
  // 23:00 to 08:00 adds them after the dates. The end minute is 59, not the next midnight.
  const bool wholeDay = l.startHour == 0 && l.startMinute == 0 && l.endHour == 23 && l.endMinute == 59;
  if (!wholeDay) AppendF(title, ", %02d:%02d\xE2\x80\x93%02d:%02d", l.startHour, l.startMinute, l.endHour, l.endMinute);
  // Zero stands for no line number, and the title then ends without one.
  if (p.data.lineNumber != 0) {
    title.append(", ");
    AppendHtmlCp866(title, p.w.line);
    AppendF(title, " %d", p.data.lineNumber);
  }
  AppendPageStart(p.out, p.w.lang, title);
  AppendPageHeader(p.out, title, p.w.made, p.data.madeAt, p.data.version);
}

void WriteTiles(Page& p) {
  const PeriodTotals& t = *p.data.totals;
  const PeriodDay sum = t.DaysTotal();
  std::string value;
  // Writes the figure waiting in `value` under the given name. AppendF adds to a string, so the
  // figure must be put in before each call and cleared after it; otherwise the next tile would
  // show both figures run together.
  const auto tile = [&](std::string_view name) {
    AppendTile(p.out, value, p.Head(name));
    value.clear();
  };
  p.Markup("<ul class=\"tiles\">\n");
  AppendF(value, "%d", sum.incoming);
  tile(p.w.tileIn);
  AppendF(value, "%d", sum.outgoing);
  tile(p.w.tileOut);
  AppendF(value, "%d", sum.failures);
  tile(p.w.tileHandshake);
  AppendF(value, "%d", sum.bbsCallers);
  tile(p.w.tileHuman);
  AppendF(value, "%.0f", sum.received);
  tile(p.w.tileReceived);
  AppendF(value, "%.0f", sum.sent);
  tile(p.w.tileSent);
  AppendClock(value, sum.busySeconds);
  tile(p.own.tileBusy);
  // Days with lines in the log against all days of the period: a week with two days missing reads
  // 5 / 7.
  AppendF(value, "%d / %d", t.DaysInLog(), static_cast<int>(t.days().size()));
  tile(p.own.tileDays);
  if (p.data.layout.tariffs) {
    AppendF(value, "%.2f", sum.cost);
    tile(p.w.tileCost);
  }
  p.Markup("</ul>\n");
}

void WriteDayBars(Page& p) {
  std::vector<DayBar> sessions;
  std::vector<DayBar> bytes;
  for (const PeriodDay& day : p.data.totals->days()) {
    const std::string label = DayText(day.date);
    // The last value marks a day without log lines, so that it can be told from a day that is in
    // the log but had no sessions.
    sessions.push_back({label, static_cast<double>(day.incoming + day.outgoing), !day.inLog});
    bytes.push_back({label, day.received + day.sent, !day.inLog});
  }
  AppendSectionStart(p.out, "days", p.Head(p.own.days));
  AppendDayBarsSvg(p.out, sessions, "sessions", p.Head(p.own.sessionsUnit), p.Head(p.own.sessionsLabel));
  AppendDayBarsSvg(p.out, bytes, "bytes", p.Head(p.w.bytes), p.Head(p.own.bytesLabel));
  AppendSectionEnd(p.out);
}

void WriteHeatMap(Page& p) {
  std::vector<HeatRow> rows;
  for (const PeriodDay& day : p.data.totals->days()) rows.push_back({DayText(day.date), day.load, !day.inLog});
  AppendSectionStart(p.out, "heat", p.Head(p.own.heat));
  AppendHeatMapSvg(p.out, rows, p.Head(p.own.missing), p.Head(p.own.heatLabel));
  AppendSectionEnd(p.out);
}

// Writes seven cells, or eight with the cost, in the order of the headings in WriteDayTable. The
// date or total cell before them is left to the caller, and a new figure has to be added here, in
// both heading lists and in the colspan of a missing day.
void AppendDayCells(std::string& out, const PeriodDay& day, bool cost) {
  AppendF(out, "<td>%d</td><td>%d</td><td>%d</td><td>%d</td><td>%.0f</td><td>%.0f</td><td>", day.incoming, day.outgoing,
          day.failures, day.bbsCallers, day.received, day.sent);
  AppendClock(out, day.busySeconds);
  out.append("</td>");
  if (cost) AppendF(out, "<td>%.2f</td>", day.cost);
}

void WriteDayTable(Page& p) {
  const bool cost = p.data.layout.tariffs;
  AppendSectionStart(p.out, "day-table", p.Head(p.own.dayTable));
  const std::string date = p.Head(p.own.date), in = p.Head(p.own.in), out = p.Head(p.own.out),
                    handshake = p.Head(p.own.handshake), human = p.Head(p.own.human), received = p.Head(p.w.received),
                    sent = p.Head(p.w.sent), busy = p.Head(p.own.busy), costWord = p.Head(p.w.cost);
  if (cost) {
    // The string of digits has one character for each heading, nine here and eight without the
    // cost, so it must change together with the list.
    AppendTableStart(p.out, "period-days", false, {date, in, out, handshake, human, received, sent, busy, costWord},
                     "011111111");
  } else {
    AppendTableStart(p.out, "period-days", false, {date, in, out, handshake, human, received, sent, busy}, "01111111");
  }
  for (const PeriodDay& day : p.data.totals->days()) {
    p.Markup("<tr><td>");
    p.Markup(DayText(day.date));
    p.Markup("</td>");
    if (day.inLog) {
      AppendDayCells(p.out, day, cost);
    } else {
      // One cell spans the columns after the date: seven figures, or eight with the cost.
      AppendF(p.out, "<td class=\"missing\" colspan=\"%d\">", cost ? 8 : 7);
      p.Words(p.own.missing);
      p.Markup("</td>");
    }
    p.Markup("</tr>\n");
  }
  // The total row is built apart from the page because AppendTableEnd takes it as an argument.
  std::string total = "<tr><td>";
  AppendHtmlCp866(total, p.own.total);
  total.append("</td>");
  AppendDayCells(total, p.data.totals->DaysTotal(), cost);
  total.append("</tr>");
  AppendTableEnd(p.out, total);
  AppendSectionEnd(p.out);
}

// Shared by the address rows and the total. When `seen` is false the last cell is written empty
// rather than left out, which keeps the number of columns; the crash cell must be present exactly
// when its heading is.
void AppendAddressCells(std::string& out, const PeriodAddress& a, bool crash, bool seen, double cps) {
  AppendF(out, "<td>%.0f</td><td>%.0f</td><td>%.0f</td><td>", a.received, a.sent, cps);
  AppendClock(out, a.duration);
  AppendF(out, "</td><td>%d</td>", a.sessions);
  if (crash) AppendF(out, "<td>%d</td>", a.crashRepeats);
  if (seen) {
    AppendF(out, "<td>%02d.%02d</td>", a.lastSeen.day, a.lastSeen.month);
  } else {
    out.append("<td></td>");
  }
}

void WriteSummary(Page& p) {
  const PeriodLayout& l = p.data.layout;
  const PeriodTotals& t = *p.data.totals;
  AppendSectionStart(p.out, "summary", p.Head(p.w.summary));
  const std::string address = p.Head(p.w.address), received = p.Head(p.w.received), sent = p.Head(p.w.sent),
                    totalTime = p.Head(p.w.totalTime), sessions = p.Head(p.own.sessions), crash = p.Head(p.own.crash),
                    lastSeen = p.Head(p.own.lastSeen);
  if (l.crashColumn) {
    AppendTableStart(p.out, "summary", true, {address, received, sent, "CPS", totalTime, sessions, crash, lastSeen},
                     "01111110");
  } else {
    AppendTableStart(p.out, "summary", true, {address, received, sent, "CPS", totalTime, sessions, lastSeen},
                     "0111110");
  }
  // Counts only the hidden callers, so their numbers have no gaps even when other addresses stand
  // between them. The text report numbers them in the same way over the same order.
  int bbsUser = 0;
  for (const auto& [text, figures] : t.AddressesInOrder()) {
    p.Markup("<tr><td>");
    if (l.bbsMode == BbsMode::kHidden && figures->bbsUser) {
      AppendF(p.out, "BBS user %02d", ++bbsUser);
    } else {
      AppendHtmlField(p.out, *text);
    }
    p.Markup("</td>");
    AppendAddressCells(p.out, *figures, l.crashColumn, true, figures->MeanCps());
    p.Markup("</tr>\n");
  }
  const PeriodAddress sum = t.AddressesTotal();
  std::string total = "<tr><td>";
  AppendHtmlCp866(total, p.own.total);
  AppendF(total, " %d</td>", static_cast<int>(t.AddressCount()));
  // With no addresses there is no last day to show. The CPS is worked out from the summed record,
  // not by adding up the rows' means.
  AppendAddressCells(total, sum, l.crashColumn, t.AddressCount() > 0, sum.MeanCps());
  total.append("</tr>");
  AppendTableEnd(p.out, total);
  AppendSectionEnd(p.out);
}

// Both costs come before both times, as in the headings of WriteCost.
void AppendTariffCells(std::string& out, const PeriodTariff& row) {
  AppendF(out, "<td>%.2f</td><td>%.2f</td><td>", row.inCost, row.outCost);
  AppendClock(out, row.inSeconds);
  out.append("</td><td>");
  AppendClock(out, row.outSeconds);
  out.append("</td>");
}

void WriteCost(Page& p) {
  const PeriodTotals& t = *p.data.totals;
  AppendSectionStart(p.out, "cost", p.Head(p.w.cost));
  AppendTableStart(
      p.out, "cost", true,
      {p.Head(p.w.address), p.Head(p.w.costIn), p.Head(p.w.costOut), p.Head(p.w.timeIn), p.Head(p.w.timeOut)}, "01111");
  for (const PeriodTariff& row : t.tariffs()) {
    p.Markup("<tr><td>");
    AppendHtmlField(p.out, row.address);
    p.Markup("</td>");
    AppendTariffCells(p.out, row);
    p.Markup("</tr>\n");
  }
  std::string total = "<tr><td>";
  AppendHtmlCp866(total, p.own.total);
  total.append("</td>");
  AppendTariffCells(total, t.TariffsTotal());
  total.append("</tr>");
  AppendTableEnd(p.out, total);
  AppendSectionEnd(p.out);
}

}  // namespace

// `data.totals` starts as null in the struct but is used here at once, so the caller must set it.
std::string MakePeriodPage(const PeriodPageData& data) {
  Page p{data, PageWordsIn(data.russian), data.russian ? kRussian : kEnglish, {}};
  // Only an estimate to save reallocations: 30 days and 100 addresses reserve 16384 + 150000 +
  // 20000 = 186384 bytes. A longer page still grows as needed.
  p.out.reserve(16384 + data.totals->days().size() * 5000 + data.totals->AddressCount() * 200);
  WriteHeader(p);
  WriteTiles(p);
  WriteDayBars(p);
  if (data.layout.loadChart) WriteHeatMap(p);
  WriteDayTable(p);
  WriteSummary(p);
  if (data.layout.tariffs) WriteCost(p);
  AppendPageEnd(p.out);
  // A member of a local object is not moved by a plain return, so without std::move the whole page
  // would be copied.
  return std::move(p.out);
}

}  // namespace quorvane
