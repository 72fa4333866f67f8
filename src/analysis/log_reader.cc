#include "analysis/log_reader.h"

#include <string>
#include <string_view>

#include "base/format.h"

namespace quorvane {

void ReadLog(TextReader& log, const TimeWindow& window, LogAnalysis& analysis, std::int64_t next,
             const ReadProgress& progress) {
  const DayWindow first = FirstDay(window);
  const DayWindow second = SecondDay(window);
  TextWriter* const cutFile = analysis.cutFile;
  bool lineEnded = true;  // the piece before ended its line
  bool lineCut = false;   // the first piece of the current line was cut out
  std::string_view piece;
  while (log.ReadPiece(kLogPieceChars, &piece)) {
    const std::int64_t position = log.Position();
    if (next <= position) next = progress(position);
    const bool continuation = !lineEnded;
    lineEnded = piece.back() == '\n';
    // The rest of a line longer than a piece follows its first piece into
    // the cut-out file, so no cut-out line loses its tail or swallows the
    // next; on its own such a piece is never cut out. Every piece is still
    // analysed as a line of its own.
    if (continuation && lineCut) cutFile->Write(piece);
    analysis.cutFile = continuation ? nullptr : cutFile;
    bool inWindow = FilterLogLine(piece, analysis, first);
    if (window.crossesMidnight) inWindow |= FilterLogLine(piece, analysis, second);
    if (!continuation) lineCut = inWindow && cutFile != nullptr;
  }
  analysis.cutFile = cutFile;
}

void CloseOpenSession(SessionTable& table, const TimeWindow& window) {
  SessionRecord* last = table.CurrentRecord();
  if (last == nullptr || last->endTime.size() >= 5) return;
  std::string end;
  AppendF(end, "%2.2d:%2.2d:59", window.endHour, window.endMinute);
  last->endTime.Assign(end);
}

}  // namespace quorvane
