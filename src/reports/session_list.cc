/*
 * Prints a title, a header and one line per listed session as a boxed CP866 table. There are four
 * layouts, main or BBS, each with or without a crash column, and the same two flags pick the frame
 * widths, the header and the row format. WriteSessionList works out the flags once and passes them
 * on; a column changed in one of the three has to change in the others. Rows go out in table
 * order. A failed write is not reported here but shows when the caller closes the file.
 */
#include "reports/session_list.h"

#include "base/cp866.h"
#include "base/format.h"
#include "reports/report_frame.h"
#include "reports/report_text.h"

namespace quorvane {
namespace {

constexpr auto kTitleOneDay = Cp866("\n           Статистика на %2.2d.%2.2d  время с %2.2d:%2.2d по %2.2d:%2.2d \n");
constexpr auto kTitleTwoDays =
    Cp866("\n         Статистика на %2.2d.%2.2d-%2.2d.%2.2d  время с %2.2d:%2.2d по %2.2d:%2.2d \n");

constexpr auto kHeaderMain = Cp866("║      Время      │      Адрес       │D│ Принято  │ Передано │ CPS  │Пароль║\n");
constexpr auto kHeaderMainCrash =
    Cp866("║      Время      │С│      Адрес       │D│ Принято  │ Передано │ CPS  │Пароль║\n");
constexpr auto kHeaderBbs = Cp866("║      Время      │   Пользователь   │ Принято  │ Передано │ CPS  │Пароль║\n");
constexpr auto kHeaderBbsCrash =
    Cp866("║      Время      │С│   Пользователь   │ Принято  │ Передано │ CPS  │Пароль║\n");

constexpr auto kRowMain = Cp866("║%8s-%8s│%-18s│%c│%10.0f│%10.0f│%6.0f│%-6s║\n");
constexpr auto kRowMainCrash = Cp866("║%8s-%8s│%c│%-18s│%c│%10.0f│%10.0f│%6.0f│%-6s║\n");
// The fixed text is BBS call plus ten blanks, 18 characters like the %-18s it stands in for, so
// the next border stays in line.
constexpr auto kRowBbsCall = Cp866("║%8s-%8s│BBS call          │%c│%10.0f│%10.0f│%6.0f│%-6s║\n");
constexpr auto kRowBbsCallCrash = Cp866("║%8s-%8s│%c│BBS call          │%c│%10.0f│%10.0f│%6.0f│%-6s║\n");
constexpr auto kRowBbs = Cp866("║%8s-%8s│%-18s│%10.0f│%10.0f│%6.0f│%-6s║\n");
constexpr auto kRowBbsCrash = Cp866("║%8s-%8s│%c│%-18s│%10.0f│%10.0f│%6.0f│%-6s║\n");

// The numbers are the inner widths of the columns, left to right. The first is 17 because %8s-%8s
// gives 8 + 1 + 8; the single 1s are the crash mark and, in the main layouts, the session type.
void WriteFrame(TextWriter& file, FrameKind kind, bool crash, bool main) {
  if (crash && main) {
    WriteFrameLine(file, kind, {17, 1, 18, 1, 10, 10, 6, 6});
  } else if (crash) {
    WriteFrameLine(file, kind, {17, 1, 18, 10, 10, 6, 6});
  } else if (main) {
    WriteFrameLine(file, kind, {17, 18, 1, 10, 10, 6, 6});
  } else {
    WriteFrameLine(file, kind, {17, 18, 10, 10, 6, 6});
  }
}

void WriteMainRow(TextWriter& file, const SessionRecord& r, bool crash, bool bbsCall) {
  const char* start = r.startTime.c_str();
  const char* end = r.endTime.c_str();
  // A record can still hold a zero byte in these two fields, and %c would put it into the report
  // as it stands, so both pass through ColumnChar first.
  const int type = ColumnChar(KindChar(r.sessionType));
  const int mark = ColumnChar(r.crashMark);
  const double received = r.bytesReceived;
  const double sent = r.bytesSent;
  const double cps = r.cps;
  const char* password = r.passwordMark.c_str();
  if (bbsCall) {
    if (crash) {
      Printf(file, kRowBbsCallCrash, start, end, mark, type, received, sent, cps, password);
    } else {
      Printf(file, kRowBbsCall, start, end, type, received, sent, cps, password);
    }
  } else if (crash) {
    Printf(file, kRowMainCrash, start, end, mark, r.address.c_str(), type, received, sent, cps, password);
  } else {
    Printf(file, kRowMain, start, end, r.address.c_str(), type, received, sent, cps, password);
  }
}

void WriteBbsRow(TextWriter& file, const SessionRecord& r, bool crash) {
  const double received = r.bytesReceived;
  const double sent = r.bytesSent;
  const double cps = r.cps;
  if (crash) {
    Printf(file, kRowBbsCrash, r.startTime.c_str(), r.endTime.c_str(), ColumnChar(r.crashMark), r.address.c_str(),
           received, sent, cps, r.passwordMark.c_str());
  } else {
    Printf(file, kRowBbs, r.startTime.c_str(), r.endTime.c_str(), r.address.c_str(), received, sent, cps,
           r.passwordMark.c_str());
  }
}

}  // namespace

void WriteSessionList(const TimeWindow& window, const SessionTable& table, int crashPeriod, TextWriter& file,
                      BbsMode bbsMode, ReportTarget target, int* bbsSessionCount) {
  const bool main = target == ReportTarget::kMain;
  const bool crash = crashPeriod != 0;

  if (window.crossesMidnight) {
    Printf(file, kTitleTwoDays, window.day, window.month, window.nextDay, window.nextMonth, window.startHour,
           window.startMinute, window.endHour, window.endMinute);
  } else {
    Printf(file, kTitleOneDay, window.day, window.month, window.startHour, window.startMinute, window.endHour,
           window.endMinute);
  }

  WriteFrame(file, FrameKind::kTop, crash, main);
  if (main && crash) {
    Printf(file, kHeaderMainCrash);
  } else if (main) {
    Printf(file, kHeaderMain);
  } else if (crash) {
    Printf(file, kHeaderBbsCrash);
  } else {
    Printf(file, kHeaderBbs);
  }
  WriteFrame(file, FrameKind::kSeparator, crash, main);

  // LastRow gives an index, so the loop includes it; at -1 no row is written and the box closes
  // right after the header.
  const int last = LastRow(table);
  for (int i = 0; i <= last; ++i) {
    const SessionRecord& row = table.rows[static_cast<std::size_t>(i)];
    const bool bbsRow = row.sessionType == SessionKind::kBbs;
    if (main) {
      // Only kHidden covers the name here; kOff and kShown both print it.
      WriteMainRow(file, row, crash, bbsRow && bbsMode == BbsMode::kHidden);
    } else if (bbsRow) {
      WriteBbsRow(file, row, crash);
      // Adds to the caller's number without resetting it, so the caller has to set it first; null
      // means no count is wanted.
      if (bbsSessionCount != nullptr) ++*bbsSessionCount;
    }
  }

  WriteFrame(file, FrameKind::kBottom, crash, main);
}

}  // namespace quorvane
