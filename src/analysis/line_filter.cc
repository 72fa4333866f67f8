#include "analysis/line_filter.h"

#include <cstdint>
#include <cstring>

#include "analysis/line_parsers.h"
#include "base/text_fields.h"

namespace quorvane {
namespace {

// Both call phrases are told apart by their first 21 characters only, so a
// mailer that writes more after "CONNECT" is still recognised.
constexpr std::size_t kCallPhraseChars = 21;
constexpr std::size_t kCallPhraseColumn = 17;

bool CallPhraseAt(std::string_view text, std::string_view phrase) {
  return PhraseAt(text, phrase.substr(0, kCallPhraseChars), kCallPhraseColumn);
}

// Whether the text may hold one of the phrases looked for at the message
// column: the first four bytes there are those of one of them (a text too
// short for them is left to the parsers).
bool MayHoldMessage(std::string_view text, const LinePhrases& phrases) {
  if (text.size() < kMessageColumn + sizeof(std::uint32_t)) return true;
  std::uint32_t head;
  std::memcpy(&head, text.data() + kMessageColumn, sizeof head);
  // Every slot, without a branch: the compiler tests them a vector at a time.
  std::uint32_t hits = 0;
  for (std::size_t k = 0; k < LinePhrases::kMessageHeads; ++k)
    hits |= static_cast<std::uint32_t>((head & phrases.messageHeadMask[k]) == phrases.messageHead[k]);
  return hits != 0;
}

// The kinds of row that the session events of the following lines belong to.
bool TakesSessionEvents(SessionKind kind) {
  return kind == SessionKind::kOutgoing || kind == SessionKind::kIncoming || kind == SessionKind::kTerminal ||
         kind == SessionKind::kBbs;
}

// Looked at on every line, so without a branch per slot (and byte by byte:
// a wider read of the flags just written would wait for them).
bool AnyPending(const LogAnalysis& analysis) {
  bool any = false;
  for (const bool pending : analysis.pending) any |= pending;
  return any;
}

void EndPendingProcesses(std::string_view text, LogAnalysis& analysis) {
  SessionTable& table = *analysis.table;
  for (int slot = 0; slot < kProcessSlots; ++slot) {
    if (!analysis.pending[static_cast<std::size_t>(slot)]) continue;
    if (analysis.processes != nullptr && table.currentRow > 0) {
      const UserProcess& process = (*analysis.processes)[static_cast<std::size_t>(slot)];
      const SessionRecord& current = table.rows[static_cast<std::size_t>(table.currentRow)];
      const SessionRecord& before = table.rows[static_cast<std::size_t>(table.currentRow - 1)];
      if (process.merge && current.address == before.address && current.address == process.name.view())
        table.GiveBackCurrentRow();
    }
    // The process row (after a give-back, the one it merged into) lasts up to
    // this line.
    table.SetEndTime(text);
    analysis.pending[static_cast<std::size_t>(slot)] = false;
  }
}

void StartSession(std::string_view text, LogAnalysis& analysis) {
  const LogPatternSet& phrases = *analysis.phrases;
  SessionKind kind;
  std::string_view phrase;
  if (CallPhraseAt(text, phrases[PhraseRole::kIncomingCall])) {
    kind = SessionKind::kIncoming;
    phrase = phrases[PhraseRole::kIncomingCall];
  } else if (CallPhraseAt(text, phrases[PhraseRole::kOutgoingCall])) {
    kind = SessionKind::kOutgoing;
    phrase = phrases[PhraseRole::kOutgoingCall];
  } else {
    return;
  }
  SessionRecord* row = analysis.table->OpenRow(kind, text);
  if (row == nullptr) return;
  // The connect text starts after the whole phrase and its blank.
  const std::size_t from = kCallPhraseColumn + phrase.size() + 1;
  const std::string_view line = WithoutLineEnd(text);
  if (from < line.size()) row->connectText.Assign(line.substr(from));
}

// One of the two-column fields of "dd/mm hh:mm", read in order from the
// left. `plain` says that no zero byte ends the text before `start`; while it
// holds and the field is two digits, the digits are the number the general
// field rules would give, and most lines of a long log are settled that way.
int StampField(std::string_view line, std::size_t start, bool& plain) {
  if (plain) {
    const int value = PlainTwoDigits(line, start);
    if (value >= 0) {
      plain = line[start + 2] != '\0';
      return value;
    }
  }
  plain = false;
  return FieldNumber(line, static_cast<long>(start), 2);
}

// The phrases of a run are prepared once, before its read; a line analysed
// on its own prepares them for itself.
[[gnu::noinline]] void AnalyseWithOwnPhrases(std::string_view text, LogAnalysis& analysis) {
  const LinePhrases phrases = PrepareLinePhrases(*analysis.phrases, analysis.processes, ChosenIsa());
  analysis.linePhrases = &phrases;
  AnalyseLogLine(text, analysis);
  analysis.linePhrases = nullptr;
}

// AnalyseLogLine past its test of a full table, out of line so that the
// test stays in the window filter's loop.
[[gnu::noinline]] void AnalyseOpenTable(std::string_view text, LogAnalysis& analysis);

}  // namespace

void AnalyseLogLine(std::string_view text, LogAnalysis& analysis) {
  // Once the table has refused a row, only the end of a waiting process row
  // could still change it; with none waiting, no later line can.
  if (TableSettled(analysis)) return;
  AnalyseOpenTable(text, analysis);
}

namespace {

void AnalyseOpenTable(std::string_view text, LogAnalysis& analysis) {
  if (analysis.linePhrases == nullptr) {
    AnalyseWithOwnPhrases(text, analysis);
    return;
  }
  const LinePhrases& phrases = *analysis.linePhrases;
  // One pass over the bytes finds where the text ends and where the
  // phrases looked for at any column may begin.
  const PairColumns first = FindPairColumns(text.data(), text.size(), phrases.pairs, phrases.isa);
  if (first.zero) {
    text = text.substr(0, first.size);
  } else if (text.size() > kPairScanColumns) {
    text = UpToZero(text);
  }
  const LineColumns columns(text, phrases, first);

  if (AnyPending(analysis)) EndPendingProcesses(text, analysis);
  if (text.size() > kCallPhraseColumn && phrases.callFirst.Has(text[kCallPhraseColumn])) StartSession(text, analysis);
  // A full table is left alone: the parsers would otherwise pile the
  // events of every later session onto its last row.
  SessionTable& table = *analysis.table;
  if (!table.full && table.HasRows() &&
      TakesSessionEvents(table.rows[static_cast<std::size_t>(table.currentRow)].sessionType)) {
    const bool message =
        text.size() > kMessageColumn && phrases.messageFirst.Has(text[kMessageColumn]) && MayHoldMessage(text, phrases);
    if (message) ParseSessionEvents(text, analysis);
    const std::size_t usingAt = columns.Lowest(kUsingGroup, kUsingFirstColumn);
    if (usingAt != std::string_view::npos) ParseUsingLine(text, analysis, columns, usingAt);
    const std::uint64_t passwordAt = columns.InFirstWord(kPasswordGroup, kPasswordFirstColumn, kPasswordLastColumn);
    if (passwordAt != 0) ParsePasswordLine(text, analysis, passwordAt);
    if (message) CaptureTransferLine(text, analysis);
    if (text.size() > kMessageColumn && text[kMessageColumn] == kSummaryMark) ParseSummaryLine(text, analysis);
  }
  if (analysis.noConfig) return;
  const std::size_t processAt = columns.Lowest(kProcessGroup, kProcessFirstColumn);
  if (processAt != std::string_view::npos) ScanProcessPhrases(text, analysis, columns, processAt);
}

}  // namespace

bool TableSettled(const LogAnalysis& analysis) { return analysis.table->full && !AnyPending(analysis); }

DayMonth LineDate(std::string_view line) {
  bool plain = true;
  const int day = StampField(line, 0, plain);
  return {day, StampField(line, 3, plain)};
}

bool FilterDayLine(std::string_view line, LogAnalysis& analysis, const DayWindow& w, TextWriter* cutFile) {
  bool plain = true;
  if (StampField(line, 0, plain) != w.day || StampField(line, 3, plain) != w.month) return false;
  ++analysis.dateLines;
  const int hour = StampField(line, 6, plain);
  if (hour < w.startHour || hour > w.endHour) return false;
  // The seconds are never looked at: 23:59:59 lies in a window ending 23:59.
  if (hour == w.startHour || hour == w.endHour) {
    const int minute = StampField(line, 9, plain);
    if (hour == w.startHour && minute < w.startMinute) return false;
    if (hour == w.endHour && minute > w.endMinute) return false;
  }
  if (analysis.cutMode != CutMode::kOff && cutFile != nullptr) {
    // Every byte of the piece, a zero byte included, so the cut-out loses
    // nothing of the log.
    cutFile->Write(line);
  }
  if (analysis.language != nullptr && !analysis.language->ownSeen) NoteLanguage(line, *analysis.language);
  if (analysis.cutMode != CutMode::kCutOnly) AnalyseLogLine(line, analysis);
  return true;
}

}  // namespace quorvane
