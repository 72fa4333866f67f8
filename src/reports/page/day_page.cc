/*
 * Builds the HTML page of one run as a single string. MakeDayPage counts the sessions, then calls
 * the Write functions in page order, and they append to the one text held by Page. PageKindOf
 * sorts a row into a kind that the tiles, the bars, the legend and the session list share, and
 * SpanInWindow places it in seconds from the window's start for the timeline and the busy share.
 * Words and log fields are CP866 and go through the converting helpers, while finished markup is
 * appended as it stands. Where BBS users are hidden, the row writers must take the address from
 * ShownAddress or apply the same rule themselves.
 */
#include "reports/page/day_page.h"

#include <algorithm>
#include <cmath>

#include "base/cp866.h"
#include "base/format.h"
#include "base/text_fields.h"
#include "reports/page/html_page.h"
#include "reports/page/html_text.h"
#include "reports/page/page_words.h"
#include "reports/page/svg_charts.h"
#include "reports/report_text.h"
#include "reports/summary.h"

namespace quorvane {
namespace {

// These bytes are the UTF-8 en dash, so they are appended directly and must not pass through the
// CP866 helpers.
constexpr std::string_view kDash = "\xE2\x80\x93";  // between the two ends of a span
constexpr std::string_view kHiddenBbsCall = "BBS call";

// The day page's own words; the shared ones are PageWords.
struct DayWords {
  // Designated initializers must follow this order of declaration in both language tables. A word
  // left out of a table still compiles and comes out as an empty text, so a new field needs an
  // entry in kEnglish and in kRussian.
  std::string_view noSessions, tableFull, tileBusy;
  std::string_view timeline, timelineLabel, load, loadLabel, sessions, files, connects, bbs;
  std::string_view kindIn, kindOut, kindHandshake, kindHuman, kindTerminal, kindProcess, kindUnended, crashPoll;
  std::string_view time, crash, kind, password, user;
  std::string_view receivedFiles, sentFiles, connect, mailer;
  std::string_view total, sessionsWord, bbsHidden, costTotal, receivedWord, sentWord;
};

// These words take the same CP866 path as the Russian ones, which works because plain ASCII has
// the same bytes in CP866.
constexpr DayWords kEnglish = {
    .noSessions = "No sessions in this window.",
    .tableFull = "More sessions than the table holds: the rest of the window is not counted.",
    .tileBusy = "of the window the line was busy",
    .timeline = "The line's timeline",
    .timelineLabel = "Sessions over the window",
    .load = "Load by half hours",
    .loadLabel = "Busy seconds of every half hour",
    .sessions = "Sessions",
    .files = "Files received and sent",
    .connects = "Connect strings and mailers",
    .bbs = "BBS users",
    .kindIn = "incoming",
    .kindOut = "outgoing",
    .kindHandshake = "handshake failure",
    .kindHuman = "human caller (BBS)",
    .kindTerminal = "terminal",
    .kindProcess = "own process",
    .kindUnended = "never ended",
    .crashPoll = "crash poll (repeated call)",
    .time = "Time",
    .crash = "Crash",
    .kind = "Kind",
    .password = "Password",
    .user = "User",
    .receivedFiles = "Received files",
    .sentFiles = "Sent files",
    .connect = "Connect",
    .mailer = "Mailer",
    .total = "Total:",
    .sessionsWord = "sessions",
    .bbsHidden = "The BBS users are hidden (+b(-s)).",
    .costTotal = "Total",
    .receivedWord = "received",
    .sentWord = "sent",
};

// Being constexpr, the conversion to CP866 is done at compile time, and kRussian below refers to
// the results by name.
constexpr auto kRuNoSessions = Cp866("В этом окне нет ни одной сессии.");
constexpr auto kRuTableFull = Cp866("Сессий больше, чем вмещает таблица: остальные не учтены.");
constexpr auto kRuTileBusy = Cp866("окна линия была занята");
constexpr auto kRuTimeline = Cp866("Занятость линии");
constexpr auto kRuTimelineLabel = Cp866("Сессии за время окна");
constexpr auto kRuLoad = Cp866("Загрузка по получасам");
constexpr auto kRuLoadLabel = Cp866("Занятые секунды каждого получаса");
constexpr auto kRuSessions = Cp866("Сессии");
constexpr auto kRuFiles = Cp866("Принятые и переданные файлы");
constexpr auto kRuConnects = Cp866("Строки коннекта и мэйлеры");
constexpr auto kRuBbs = Cp866("Пользователи BBS");
constexpr auto kRuKindIn = Cp866("входящая");
constexpr auto kRuKindOut = Cp866("исходящая");
constexpr auto kRuKindHandshake = Cp866("сбой handshake");
constexpr auto kRuKindHuman = Cp866("звонок человека (BBS)");
constexpr auto kRuKindTerminal = Cp866("терминал");
constexpr auto kRuKindProcess = Cp866("свой процесс");
constexpr auto kRuKindUnended = Cp866("без конца");
constexpr auto kRuCrashPoll = Cp866("повторный звонок (crash poll)");
constexpr auto kRuTime = Cp866("Время");
constexpr auto kRuCrash = Cp866("С");
constexpr auto kRuKind = Cp866("Тип");
constexpr auto kRuPassword = Cp866("Пароль");
constexpr auto kRuUser = Cp866("Пользователь");
constexpr auto kRuReceivedFiles = Cp866("Принятые файлы");
constexpr auto kRuSentFiles = Cp866("Переданные файлы");
constexpr auto kRuConnect = Cp866("Строка коннекта");
constexpr auto kRuMailer = Cp866("Мэйлер");
constexpr auto kRuTotal = Cp866("Всего:");
constexpr auto kRuSessionsWord = Cp866("сессий");
constexpr auto kRuBbsHidden = Cp866("Пользователи BBS скрыты (+b(-s)).");
constexpr auto kRuCostTotal = Cp866("Итого");
constexpr auto kRuReceivedWord = Cp866("принято");
constexpr auto kRuSentWord = Cp866("передано");

constexpr DayWords kRussian = {
    .noSessions = kRuNoSessions,
    .tableFull = kRuTableFull,
    .tileBusy = kRuTileBusy,
    .timeline = kRuTimeline,
    .timelineLabel = kRuTimelineLabel,
    .load = kRuLoad,
    .loadLabel = kRuLoadLabel,
    .sessions = kRuSessions,
    .files = kRuFiles,
    .connects = kRuConnects,
    .bbs = kRuBbs,
    .kindIn = kRuKindIn,
    .kindOut = kRuKindOut,
    .kindHandshake = kRuKindHandshake,
    .kindHuman = kRuKindHuman,
    .kindTerminal = kRuKindTerminal,
    .kindProcess = kRuKindProcess,
    .kindUnended = kRuKindUnended,
    .crashPoll = kRuCrashPoll,
    .time = kRuTime,
    .crash = kRuCrash,
    .kind = kRuKind,
    .password = kRuPassword,
    .user = kRuUser,
    .receivedFiles = kRuReceivedFiles,
    .sentFiles = kRuSentFiles,
    .connect = kRuConnect,
    .mailer = kRuMailer,
    .total = kRuTotal,
    .sessionsWord = kRuSessionsWord,
    .bbsHidden = kRuBbsHidden,
    .costTotal = kRuCostTotal,
    .receivedWord = kRuReceivedWord,
    .sentWord = kRuSentWord,
};

// The legend follows this order. kNone is left out because such rows get no bar; a new kind has to
// be added here as well as in KindClass and KindName, or its bars would have no entry in the
// legend.
constexpr PageKind kKindsInOrder[] = {PageKind::kIncoming,    PageKind::kOutgoing, PageKind::kHandshake,
                                      PageKind::kHumanCaller, PageKind::kTerminal, PageKind::kProcess,
                                      PageKind::kUnended};

// The result goes into class attributes unconverted, so it must stay a plain ASCII word. The
// timeline bars, the legend and the kind cells of the session list use the same names, which keeps
// their styling in step.
std::string_view KindClass(PageKind kind) {
  switch (kind) {
    case PageKind::kIncoming:
      return "in";
    case PageKind::kOutgoing:
      return "out";
    case PageKind::kHandshake:
      return "hs";
    case PageKind::kHumanCaller:
      return "bbs";
    case PageKind::kTerminal:
      return "term";
    case PageKind::kProcess:
      return "proc";
    case PageKind::kUnended:
      return "unend";
    case PageKind::kNone:
      break;
  }
  return "";
}

// The name returned is still CP866 and needs Words or Head before it reaches the page.
std::string_view KindName(PageKind kind, const DayWords& w) {
  switch (kind) {
    case PageKind::kIncoming:
      return w.kindIn;
    case PageKind::kOutgoing:
      return w.kindOut;
    case PageKind::kHandshake:
      return w.kindHandshake;
    case PageKind::kHumanCaller:
      return w.kindHuman;
    case PageKind::kTerminal:
      return w.kindTerminal;
    case PageKind::kProcess:
      return w.kindProcess;
    case PageKind::kUnended:
      return w.kindUnended;
    case PageKind::kNone:
      break;
  }
  return "";
}

// The page of one run: its data, its words and the text it grows.
struct Page {
  // The data and the word tables are held by reference and must outlive the Page; the text alone
  // is its own.
  const DayPageData& data;
  const PageWords& w;  // shared with the period page
  const DayWords& own;
  std::string out;

  // Text of the program's own (CP866).
  void Words(std::string_view cp866) { AppendHtmlCp866(out, cp866); }
  void Markup(std::string_view html) { out.append(html); }
  void Amount(float value) { AppendF(out, "%.0f", static_cast<double>(value)); }
  // Two digits are the least width, not a limit, so hours above 99 would widen the text rather
  // than be cut.
  void Clock(float seconds) {
    const ClockTime t = SplitSeconds(seconds);
    AppendF(out, "%02d:%02d:%02d", t.hours, t.minutes, t.seconds);
  }
  // A cell of amounts (set right by the table's style), or of any other
  // text, closed.
  void NumberCell(float value) {
    out.append("<td>");
    Amount(value);
    out.append("</td>");
  }
  void FieldCell(std::string_view cp866) {
    out.append("<td>");
    AppendHtmlField(out, cp866);
    out.append("</td>");
  }
  // A header name, as markup.
  std::string Head(std::string_view cp866) const {
    // Returns the converted text instead of appending it, because the section, table and tile
    // helpers take their headings as finished markup arguments.
    std::string html;
    AppendHtmlCp866(html, cp866);
    return html;
  }
};

// Goes by the session type, not by PageKindOf. A caller recognised as human only by
// kTerminalCallAddress is therefore not replaced, but the address shown for it is that constant,
// not a user's name.
bool HiddenUser(const SessionRecord& row, BbsMode mode) {
  return mode == BbsMode::kHidden && row.sessionType == SessionKind::kBbs;
}

// The address a row shows: with the BBS users hidden a BBS caller is only
// "BBS call", in every part of the page.
std::string_view ShownAddress(const SessionRecord& row, BbsMode mode) {
  return HiddenUser(row, mode) ? kHiddenBbsCall : row.address.view();
}

// Agrees with PageKindOf, which gives kNone for this session type and no other, so the lists that
// use either test skip the same rows.
bool IsSession(const SessionRecord& row) { return row.sessionType != SessionKind::kNone; }

void WriteHeader(Page& p) {
  const DayPageData& d = p.data;
  const TimeWindow& win = *d.window;
  std::string window;
  // A window over midnight needs both dates, as in "05.03 18:00 – 06.03 08:59"; otherwise one date
  // is enough, as in "05.03 00:00–23:59". The dash is already UTF-8 here, so the text joins the
  // title without conversion.
  if (win.crossesMidnight) {
    AppendF(window, "%02d.%02d %02d:%02d \xE2\x80\x93 %02d.%02d %02d:%02d", win.day, win.month, win.startHour,
            win.startMinute, win.nextDay, win.nextMonth, win.endHour, win.endMinute);
  } else {
    AppendF(window, "%02d.%02d %02d:%02d\xE2\x80\x93%02d:%02d", win.day, win.month, win.startHour, win.startMinute,
            win.endHour, win.endMinute);
  }
  std::string title;
  AppendHtmlCp866(title, p.w.title);
  title.append(" ");
  title.append(window);
  // Line number 0 means that no line is named in the title.
  if (d.lineNumber != 0) {
    title.append(", ");
    AppendHtmlCp866(title, p.w.line);
    AppendF(title, " %d", d.lineNumber);
  }
  AppendPageStart(p.out, p.w.lang, title);
  AppendPageHeader(p.out, title, p.w.made, d.madeAt, d.version);
}

struct Counts {
  // Indexed by PageKind. The size relies on kNone being the last enumerator: Count also adds the
  // empty rows to that place, though not to sessions.
  int kinds[static_cast<int>(PageKind::kNone) + 1] = {};
  int sessions = 0;
  double busySeconds = 0;
};

// The length of the union of the calls' spans in the window: the line is
// busy while any call is on it, and the own processes run beside the calls.
double BusySeconds(const DayPageData& d) {
  std::vector<TimeSpan> spans;
  const double seconds = WindowSeconds(*d.window);
  for (int i = 0; i <= LastRow(*d.sessions); ++i) {
    const SessionRecord& row = d.sessions->rows[static_cast<std::size_t>(i)];
    const PageKind kind = PageKindOf(row);
    if (kind == PageKind::kNone || kind == PageKind::kProcess) continue;
    const WindowSpan s = SpanInWindow(row, *d.window);
    // Cuts the span to the window: a call from -120 to 180 counts as 0 to 180. One wholly outside
    // shrinks to zero length and is dropped. The end is clamped from start upwards, which keeps it
    // from falling before the start.
    const double start = std::clamp(s.start, 0.0, seconds);
    const double end = std::clamp(s.end, start, seconds);
    if (end > start) spans.push_back({start, end});
  }
  // The sweep below needs the spans in order of start, since it remembers no more than the
  // furthest end reached so far.
  std::sort(spans.begin(), spans.end(), [](const TimeSpan& a, const TimeSpan& b) { return a.start < b.start; });
  double busy = 0;
  double reached = 0;
  for (const TimeSpan& s : spans) {
    // Only the part beyond the furthest end is added. Spans 0 to 600, 300 to 900 and 400 to 500
    // give 600, then 300, then nothing: 900 in total. Taking the maximum matters, because the
    // short third span would otherwise pull reached back to 500 and a later one would count
    // seconds twice.
    const double from = std::max(s.start, reached);
    if (s.end > from) busy += s.end - from;
    reached = std::max(reached, s.end);
  }
  return busy;
}

Counts Count(const DayPageData& d) {
  Counts c;
  for (int i = 0; i <= LastRow(*d.sessions); ++i) {
    const PageKind kind = PageKindOf(d.sessions->rows[static_cast<std::size_t>(i)]);
    ++c.kinds[static_cast<int>(kind)];
    if (kind != PageKind::kNone) ++c.sessions;
  }
  c.busySeconds = BusySeconds(d);
  return c;
}

void WriteTiles(Page& p, const Counts& c) {
  const DayPageData& d = p.data;
  const SummaryTotals totals = SumAddressSummary(*d.summary, ReportTarget::kMain);
  // One buffer serves all the tiles, so it has to be cleared before each new value or the numbers
  // would run together.
  std::string value;
  p.Markup("<ul class=\"tiles\">\n");
  const auto count = [&](PageKind kind, std::string_view name) {
    value.clear();
    AppendF(value, "%d", c.kinds[static_cast<int>(kind)]);
    AppendTile(p.out, value, p.Head(name));
  };
  const auto amount = [&](float v, std::string_view name) {
    value.clear();
    AppendF(value, "%.0f", static_cast<double>(v));
    AppendTile(p.out, value, p.Head(name));
  };
  count(PageKind::kIncoming, p.w.tileIn);
  count(PageKind::kOutgoing, p.w.tileOut);
  count(PageKind::kHandshake, p.w.tileHandshake);
  count(PageKind::kHumanCaller, p.w.tileHuman);
  amount(totals.received, p.w.tileReceived);
  amount(totals.sent, p.w.tileSent);
  value.clear();
  // WindowSeconds is at least 60 in the divisor's place, and the busy time is cut to the window,
  // so the share stays between 0 and 100: 8640 busy seconds of 86400 print as 10.0%.
  AppendF(value, "%.1f%%", c.busySeconds / WindowSeconds(*d.window) * 100);
  AppendTile(p.out, value, p.Head(p.own.tileBusy));
  if (d.costs != nullptr && d.costs->HasRows()) {
    float cost = 0;
    // last is the index of the last row, not a count; the second bound keeps the loop inside the
    // table. WriteCost walks the rows in the same way, so the tile and the table's totals cover
    // the same costs.
    for (int i = 0; i <= d.costs->last && i < kCostRows; ++i)
      cost += d.costs->rows[static_cast<std::size_t>(i)].inCost + d.costs->rows[static_cast<std::size_t>(i)].outCost;
    value.clear();
    AppendF(value, "%.2f", static_cast<double>(cost));
    AppendTile(p.out, value, p.Head(p.w.tileCost));
  }
  p.Markup("</ul>\n");
}

// "2:5020/52, 01:10:05–01:11:05, received 20000, sent 4000 bytes, 1500 CPS"
std::string BarTitle(const Page& p, const SessionRecord& row) {
  // The times are the row's own text, not values worked out from the window, so the title shows
  // them as they were logged even for a bar that leaves the window.
  std::string t;
  AppendHtmlField(t, ShownAddress(row, p.data.bbsMode));
  t.append(", ");
  AppendHtmlField(t, row.startTime.view());
  t.append(kDash);
  AppendHtmlField(t, row.endTime.view());
  t.append(", ");
  AppendHtmlCp866(t, p.own.receivedWord);
  AppendF(t, " %.0f, ", static_cast<double>(row.bytesReceived));
  AppendHtmlCp866(t, p.own.sentWord);
  AppendF(t, " %.0f ", static_cast<double>(row.bytesSent));
  AppendHtmlCp866(t, p.w.bytes);
  AppendF(t, ", %.0f CPS", static_cast<double>(row.cps));
  if (row.crashMark == '!') {
    t.append(", ");
    AppendHtmlCp866(t, p.own.crashPoll);
  }
  return t;
}

void WriteLegend(Page& p) {
  p.Markup("<ul class=\"legend\">");
  // The legend names the kinds whether or not the day has a session of them; the crash mark is
  // explained only when its column is on.
  for (const PageKind kind : kKindsInOrder) {
    p.Markup("<li><span class=\"key ");
    p.Markup(KindClass(kind));
    p.Markup("\">&#9632;</span>");
    p.Words(KindName(kind, p.own));
    p.Markup("</li>");
  }
  if (p.data.crashColumn) {
    p.Markup("<li><span class=\"mark\">&#9660;</span>");
    p.Words(p.own.crashPoll);
    p.Markup("</li>");
  }
  p.Markup("</ul>\n");
}

void WriteTimeline(Page& p) {
  const DayPageData& d = p.data;
  std::vector<TimelineBar> bars;
  for (int i = 0; i <= LastRow(*d.sessions); ++i) {
    const SessionRecord& row = d.sessions->rows[static_cast<std::size_t>(i)];
    const PageKind kind = PageKindOf(row);
    if (kind == PageKind::kNone) continue;
    const WindowSpan s = SpanInWindow(row, *d.window);
    // The span is passed on as SpanInWindow gives it, not cut to the window as in BusySeconds, so
    // a bar may start below 0 or end beyond the window's length. Own processes get a bar too,
    // although they do not count as busy time.
    bars.push_back({{s.start, s.end}, KindClass(kind), row.crashMark == '!', BarTitle(p, row)});
  }
  AppendSectionStart(p.out, "timeline", p.Head(p.own.timeline));
  AppendTimelineSvg(p.out, WindowStartSeconds(*d.window), WindowSeconds(*d.window), bars, p.Head(p.own.timelineLabel));
  WriteLegend(p);
  AppendSectionEnd(p.out);
}

void WriteLoadChart(Page& p) {
  AppendSectionStart(p.out, "load", p.Head(p.own.load));
  // Needs a histogram; MakeDayPage calls this only when the pointer is set.
  AppendLoadChartSvg(p.out, p.data.histogram->slots, p.Head(p.own.loadLabel));
  AppendSectionEnd(p.out);
}

void WriteSessionList(Page& p) {
  const DayPageData& d = p.data;
  AppendSectionStart(p.out, "sessions", p.Head(p.own.sessions));
  const std::string time = p.Head(p.own.time), crash = p.Head(p.own.crash), address = p.Head(p.w.address),
                    kind = p.Head(p.own.kind), received = p.Head(p.w.received), sent = p.Head(p.w.sent),
                    password = p.Head(p.own.password);
  // The string of digits has one place per column, with 1 for the columns of amounts: received,
  // sent and CPS. Headings, digits and the cells written below must change together; the crash
  // column shifts the rest by one place.
  if (d.crashColumn) {
    AppendTableStart(p.out, "sessions", true, {time, crash, address, kind, received, sent, "CPS", password},
                     "00001110");
  } else {
    AppendTableStart(p.out, "sessions", true, {time, address, kind, received, sent, "CPS", password}, "0001110");
  }
  for (int i = 0; i <= LastRow(*d.sessions); ++i) {
    const SessionRecord& row = d.sessions->rows[static_cast<std::size_t>(i)];
    const PageKind pageKind = PageKindOf(row);
    if (pageKind == PageKind::kNone) continue;
    p.Markup("<tr><td>");
    AppendHtmlField(p.out, row.startTime.view());
    p.Markup("-");  // as the session list has it
    AppendHtmlField(p.out, row.endTime.view());
    p.Markup("</td>");
    // With the column on, an unmarked row still gets an empty cell, or its later cells would slide
    // one column to the left.
    if (d.crashColumn) p.Markup(row.crashMark == '!' ? "<td>!</td>" : "<td></td>");
    p.FieldCell(ShownAddress(row, d.bbsMode));
    p.Markup("<td class=\"k ");
    p.Markup(KindClass(pageKind));
    p.Markup("\">");
    // The view needs a character with an address, so the returned char is kept in a local; it is
    // converted at once, before the local ends.
    const char kindChar = KindChar(row.sessionType);
    AppendHtmlCp866(p.out, std::string_view(&kindChar, 1));
    p.Markup("</td>");
    p.NumberCell(row.bytesReceived);
    p.NumberCell(row.bytesSent);
    p.NumberCell(row.cps);
    p.FieldCell(row.passwordMark.view());
    p.Markup("</tr>\n");
  }
  AppendTableEnd(p.out);
  AppendSectionEnd(p.out);
}

// A summary's total row: the count of sessions, the sums, the mean speed.
std::string TotalRow(const Page& p, int sessionCount, const SummaryTotals& t) {
  std::string row = "<tr><td>";
  AppendHtmlCp866(row, p.own.total);
  AppendF(row, " %d ", sessionCount);
  AppendHtmlCp866(row, p.own.sessionsWord);
  // The mean speed keeps one decimal here, while the rows above round it to whole numbers. The
  // five cells match the five columns of both tables that end in this row.
  AppendF(row, "</td><td>%.0f</td><td>%.0f</td><td>%.1f</td><td>", static_cast<double>(t.received),
          static_cast<double>(t.sent), static_cast<double>(t.speed));
  const ClockTime c = SplitSeconds(t.duration);
  AppendF(row, "%02d:%02d:%02d</td></tr>", c.hours, c.minutes, c.seconds);
  return row;
}

void WriteSummaryRow(Page& p, std::string_view nameCp866, const SessionRecord& row) {
  p.Markup("<tr>");
  p.FieldCell(nameCp866);
  p.NumberCell(row.bytesReceived);
  p.NumberCell(row.bytesSent);
  p.NumberCell(row.cps);
  p.Markup("<td>");
  p.Clock(row.duration);
  p.Markup("</td></tr>\n");
}

void WriteSummary(Page& p) {
  const DayPageData& d = p.data;
  AppendSectionStart(p.out, "summary", p.Head(p.w.summary));
  AppendTableStart(p.out, "summary", true,
                   {p.Head(p.w.address), p.Head(p.w.received), p.Head(p.w.sent), "CPS", p.Head(p.w.totalTime)},
                   "01111");
  // Counts the hidden users alone, in table order, so the second one is "BBS user 02" however many
  // other addresses stand between. The number keeps the rows apart without giving a name.
  int bbsUser = 0;
  std::string name;
  for (const SessionRecord& row : d.summary->rows) {
    // The loop runs over the whole array, so places without a session have to be skipped here.
    if (!IsSession(row)) continue;
    if (HiddenUser(row, d.bbsMode)) {
      name.clear();
      AppendF(name, "BBS user %02d", ++bbsUser);
      WriteSummaryRow(p, name, row);
    } else {
      WriteSummaryRow(p, row.address.view(), row);
    }
  }
  AppendTableEnd(p.out, TotalRow(p, d.summary->sessionCount, SumAddressSummary(*d.summary, ReportTarget::kMain)));
  AppendSectionEnd(p.out);
}

void WriteFiles(Page& p) {
  const DayPageData& d = p.data;
  AppendSectionStart(p.out, "files", p.Head(p.own.files));
  AppendTableStart(p.out, "files", false, {p.Head(p.w.address), p.Head(p.own.receivedFiles), p.Head(p.own.sentFiles)},
                   "000");
  for (const AddressFiles& group : *d.files) {
    // The groups are not session records, so the rule of HiddenUser is repeated for their kind;
    // the two must stay alike or a name hidden elsewhere would appear here.
    const bool hidden = d.bbsMode == BbsMode::kHidden && group.kind == SessionKind::kBbs;
    for (std::size_t k = 0; k < group.lines.size(); ++k) {
      // The address heads the group's first line, as in the report.
      p.Markup(k == 0 ? "<tr class=\"first\">" : "<tr>");
      // Lines after a group's first get an empty address cell and belong to the address above
      // them. A group without lines writes nothing, not even its address.
      p.FieldCell(k > 0 ? std::string_view() : hidden ? kHiddenBbsCall : std::string_view(group.address));
      p.FieldCell(group.lines[k].received);
      p.FieldCell(group.lines[k].sent);
      p.Markup("</tr>\n");
    }
  }
  AppendTableEnd(p.out);
  AppendSectionEnd(p.out);
}

void WriteConnects(Page& p) {
  const DayPageData& d = p.data;
  AppendSectionStart(p.out, "connects", p.Head(p.own.connects));
  AppendTableStart(p.out, "connects", true,
                   {p.Head(p.own.time), p.Head(p.w.address), p.Head(p.own.connect), p.Head(p.own.mailer)}, "0000");
  for (int i = 0; i <= LastRow(*d.sessions); ++i) {
    const SessionRecord& row = d.sessions->rows[static_cast<std::size_t>(i)];
    if (!IsSession(row)) continue;
    p.Markup("<tr>");
    p.FieldCell(row.startTime.view());
    // The connect list covers sessions of whatever kind, so BBS callers turn up here as well and
    // have to pass through ShownAddress.
    p.FieldCell(ShownAddress(row, d.bbsMode));
    p.FieldCell(row.connectText.view());
    p.FieldCell(row.mailerText.view());
    p.Markup("</tr>\n");
  }
  AppendTableEnd(p.out);
  AppendSectionEnd(p.out);
}

void WriteCost(Page& p) {
  // The pointer is followed without a test; MakeDayPage calls this only when there is a cost table
  // with rows.
  const CostTable& costs = *p.data.costs;
  AppendSectionStart(p.out, "cost", p.Head(p.w.cost));
  AppendTableStart(
      p.out, "cost", true,
      {p.Head(p.w.address), p.Head(p.w.costIn), p.Head(p.w.costOut), p.Head(p.w.timeIn), p.Head(p.w.timeOut)}, "01111");
  float in = 0;
  float out = 0;
  for (int i = 0; i <= costs.last && i < kCostRows; ++i) {
    const CostEntry& row = costs.rows[static_cast<std::size_t>(i)];
    p.Markup("<tr>");
    p.FieldCell(row.address.view());
    AppendF(p.out, "<td>%.2f</td><td>%.2f</td><td>", static_cast<double>(row.inCost), static_cast<double>(row.outCost));
    p.Clock(row.inSeconds);
    p.Markup("</td><td>");
    p.Clock(row.outSeconds);
    p.Markup("</td></tr>\n");
    in += row.inCost;
    out += row.outCost;
  }
  // The sums are gathered while the rows are written. The two time columns have no total, but
  // their empty cells keep the row at five columns.
  std::string total = "<tr><td>";
  AppendHtmlCp866(total, p.own.costTotal);
  AppendF(total, "</td><td>%.2f</td><td>%.2f</td><td></td><td></td></tr>", static_cast<double>(in),
          static_cast<double>(out));
  AppendTableEnd(p.out, total);
  AppendSectionEnd(p.out);
}

void WriteBbsUsers(Page& p) {
  const DayPageData& d = p.data;
  AppendSectionStart(p.out, "bbs", p.Head(p.own.bbs));
  // With the users hidden, the section holds a note instead of the table. It is closed before the
  // early return, since the closing call at the end is not reached.
  if (d.bbsMode == BbsMode::kHidden) {
    p.Markup("<p class=\"empty\">");
    p.Words(p.own.bbsHidden);
    p.Markup("</p>\n");
    AppendSectionEnd(p.out);
    return;
  }
  AppendTableStart(p.out, "bbs", true,
                   {p.Head(p.own.user), p.Head(p.w.received), p.Head(p.w.sent), "CPS", p.Head(p.w.totalTime)}, "01111");
  for (const SessionRecord& row : d.summary->rows) {
    // Real addresses may be written here because the hidden mode has already returned. The total
    // below takes its count and sums for the BBS sessions, unlike the main summary's total.
    if (row.sessionType == SessionKind::kBbs) WriteSummaryRow(p, row.address.view(), row);
  }
  AppendTableEnd(p.out, TotalRow(p, d.bbsSessionCount, SumAddressSummary(*d.summary, ReportTarget::kBbs)));
  AppendSectionEnd(p.out);
}

}  // namespace

// The session type settles the kind where it can; incoming and outgoing rows leave the switch and
// are judged by their address first. A row with the handshake failure address is thus a handshake
// failure in either direction, and the direction decides only when neither special address
// matches.
PageKind PageKindOf(const SessionRecord& row) {
  switch (row.sessionType) {
    case SessionKind::kNone:
      return PageKind::kNone;
    case SessionKind::kUnfinished:
      return PageKind::kUnended;
    case SessionKind::kTerminal:
      return PageKind::kTerminal;
    case SessionKind::kProcess:
      return PageKind::kProcess;
    case SessionKind::kBbs:
      return PageKind::kHumanCaller;
    case SessionKind::kIncoming:
    case SessionKind::kOutgoing:
      break;
  }
  if (row.address.view() == kHandshakeFailureAddress) return PageKind::kHandshake;
  // A human caller the BBS log did not name is still a human caller.
  if (row.address.view() == kTerminalCallAddress) return PageKind::kHumanCaller;
  return row.sessionType == SessionKind::kIncoming ? PageKind::kIncoming : PageKind::kOutgoing;
}

double WindowStartSeconds(const TimeWindow& window) { return window.startHour * 3600.0 + window.startMinute * 60.0; }

double WindowSeconds(const TimeWindow& window) {
  // The end minute belongs to the window, hence the extra 60: 00:00 to 23:59 gives 86340 + 60 =
  // 86400. From 18:00 to 08:59 over midnight it is 32400 + 86400 - 64800 = 54000, or 15 hours.
  double end = window.endHour * 3600.0 + window.endMinute * 60.0 + 60;
  if (window.crossesMidnight) end += 86400;
  const double seconds = end - WindowStartSeconds(window);
  // An end before the start without a crossing would give a negative length; one minute is
  // returned instead, so callers can divide by the result and clamp to it.
  return seconds > 0 ? seconds : 60;
}

WindowSpan SpanInWindow(const SessionRecord& row, const TimeWindow& window) {
  double start = TimeSeconds(row.startTime.view());
  // A damaged time can read as infinity or not a number, which would spoil the sorting and the
  // sums; it is taken as midnight.
  if (!std::isfinite(start)) start = 0;
  // The hours of a window's two dates do not meet: the first runs from the
  // start hour to 23, the second ends before it.
  if (window.crossesMidnight && FieldNumber(row.startTime.view(), 0, 2) < window.startHour) start += 86400;
  start -= WindowStartSeconds(window);
  // The end comes from the duration, not from endTime, so a call past midnight needs no day added.
  // A missing, negative or non-finite duration gives a span of zero length. In a window from
  // 18:00, a 60-second call at 01:30 spans 5400 + 86400 - 64800 = 27000 to 27060.
  const double duration = std::isfinite(row.duration) && row.duration > 0 ? row.duration : 0;
  return {start, start + duration};
}

std::string MakeDayPage(const DayPageData& data) {
  // The window, sessions and summary of the data are followed without a test and must be set;
  // histogram, files and costs may be null, and their parts are then left out.
  Page p{data, PageWordsIn(data.russian), data.russian ? kRussian : kEnglish, {}};
  const Counts counts = Count(data);
  // A rough size to save regrowing the string: 100 sessions reserve 64096 bytes. The page may
  // still grow past it.
  p.out.reserve(4096 + static_cast<std::size_t>(counts.sessions) * 600);
  WriteHeader(p);
  WriteTiles(p, counts);
  // The run said so on the console; the page says it too.
  if (data.sessions->full) {
    p.Markup("<p class=\"empty\" id=\"table-full\">");
    p.Words(p.own.tableFull);
    p.Markup("</p>\n");
  }
  // Without sessions a note replaces the charts and lists. The cost section stands outside this
  // choice, since it depends on the cost table alone.
  if (counts.sessions == 0) {
    p.Markup("<p class=\"empty\" id=\"no-sessions\">");
    p.Words(p.own.noSessions);
    p.Markup("</p>\n");
  } else {
    WriteTimeline(p);
    if (data.histogram != nullptr) WriteLoadChart(p);
    WriteSessionList(p);
    WriteSummary(p);
    if (data.files != nullptr) WriteFiles(p);
    if (data.connects) WriteConnects(p);
  }
  if (data.costs != nullptr && data.costs->HasRows()) WriteCost(p);
  if (counts.sessions > 0 && data.bbsMode != BbsMode::kOff) WriteBbsUsers(p);
  AppendPageEnd(p.out);
  // A member of a local object is not moved by itself on return, so without std::move the whole
  // page would be copied.
  return std::move(p.out);
}

}  // namespace quorvane
