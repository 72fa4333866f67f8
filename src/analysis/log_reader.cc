#include "analysis/log_reader.h"

#include <string>
#include <string_view>

#include "base/format.h"

namespace quorvane {
namespace {

// Whether no later line of the read can change what the read gives: the
// table takes no more rows, nothing is cut out, and the language is decided.
// Asked only once the table is full, and out of line, so that the read loop
// stays as small as it was.
[[gnu::noinline]] bool Settled(const LogAnalysis& analysis, const TextWriter* cutFile) {
  return TableSettled(analysis) && (analysis.cutMode == CutMode::kOff || cutFile == nullptr) &&
         (analysis.language == nullptr || analysis.language->ownSeen);
}

}  // namespace

void ReadLog(TextReader& log, const TimeWindow& window, LogAnalysis& analysis, TextWriter* cutFile, std::int64_t next,
             const ReadProgress& progress) {
  const DayWindow first = FirstDay(window);
  const DayWindow second = SecondDay(window);
  bool lineEnded = true;  // the piece before ended its line
  bool lineCut = false;   // the first piece of the current line was cut out
  // Whole lines of other days can be passed over in bulk: their only effect
  // would be on the progress bar, so no line is passed over that ends where
  // the bar is to be told.
  LineScreen screen{{first.day, window.crossesMidnight ? second.day : first.day}};
  bool settled = false;
  log.ReadPieces(
      kLogPieceChars,
      screen, [&](std::string_view piece, std::int64_t position) __attribute__((always_inline))->std::int64_t {
        if (next <= position) next = progress(position);
        const bool continuation = !lineEnded;
        lineEnded = piece.back() == '\n';
        // The rest of a line longer than a piece follows its first piece into
        // the cut-out file, so no cut-out line loses its tail or swallows the
        // next; on its own such a piece is never cut out. Every piece is still
        // analysed as a line of its own.
        if (lineCut && continuation) cutFile->Write(piece);
        TextWriter* const lineCutFile = continuation ? nullptr : cutFile;
        // The day column is read once here: a piece of another day is what the
        // filter's own quick test would turn away on each half of the window.
        const int lineDay = PlainTwoDigits(piece, 0);
        const bool otherDay =
            lineDay >= 0 && lineDay != first.day && (!window.crossesMidnight || lineDay != second.day);
        bool inWindow = false;
        if (!otherDay) {
          inWindow = FilterLogLine(piece, analysis, first, lineCutFile);
          if (window.crossesMidnight) inWindow |= FilterLogLine(piece, analysis, second, lineCutFile);
        }
        if (!continuation) lineCut = inWindow && cutFile != nullptr;
        if (inWindow && analysis.table->full && !settled && Settled(analysis, cutFile)) {
          // No later line changes anything: every line is passed over from
          // here on, up to where the progress bar is to be told.
          settled = true;
          screen = LineScreen{{-1, -1}, nullptr, true};
        }
        // After a line of another day more are likely to follow.
        return !continuation && lineEnded && (otherDay || settled) ? next : 0;
      });
}

void CloseOpenSession(SessionTable& table, const TimeWindow& window) {
  SessionRecord* last = table.CurrentRecord();
  if (last == nullptr || last->endTime.size() >= 5) return;
  std::string end;
  AppendF(end, "%2.2d:%2.2d:59", window.endHour, window.endMinute);
  last->endTime.Assign(end);
}

}  // namespace quorvane
