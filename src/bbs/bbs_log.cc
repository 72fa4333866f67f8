#include "bbs/bbs_log.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/phrase_sets.h"
#include "base/calendar.h"
#include "base/text_fields.h"
#include "platform/text_file.h"

namespace quorvane {
namespace {

// Longer BBS log lines arrive in pieces, each handled as a line of its own.
constexpr std::size_t kBbsPieceChars = 77;

constexpr long kEventColumn = 18;
constexpr long kDateColumn = 2;
constexpr std::size_t kDateKeyChars = 6;
constexpr long kHourColumn = 9;
constexpr long kNameColumn = 23;
constexpr long kCpsColumn = 28;
constexpr long kByteCountFrom = 29;

constexpr std::string_view kCarrierDropped = "Carrier Dropped";
constexpr std::string_view kBadPasswordMark = "?!";

enum class MatchState { kLooking, kInside, kDone };

// What one call carries from row to row.
struct ReaderState {
  std::int64_t resume = 0;
  int speedCount = 0;
  bool pending = false;
  float pendingBytes = 0;
};

// The hour is the leading integer of the time text, so only hours compare.
int HourOf(std::string_view time) { return FieldNumber(time, 0, static_cast<long>(kTimeChars)); }

int LineHour(std::string_view line) { return FieldNumber(line, kHourColumn, 4); }

// A begin line of the date, whatever its hour.
bool BeginsSessionOf(std::string_view line, std::string_view dateKey) {
  if (line.size() < kDateColumn + kDateKeyChars) return false;
  if (line.substr(kDateColumn, kDateKeyChars) != dateKey) return false;
  return PhraseAt(line, kBbsPhrases.bbsBegin, kEventColumn);
}

bool StartsSession(std::string_view line, std::string_view dateKey, int fromHour, int toHour) {
  const int hour = LineHour(line);
  if (hour < fromHour || hour > toHour) return false;
  return BeginsSessionOf(line, dateKey);
}

// Where the last begin line of the date stands, per hour of the line. A row
// whose hours hold no begin line at or after the resume position can match
// nothing: it is passed over without reading the log again, which a day of
// unmatched callers would otherwise do once per caller.
class BeginIndex {
 public:
  // The hours four columns can hold, from "-999" to "9999".
  static constexpr int kLowestHour = -999;
  static constexpr int kHighestHour = 9999;

  void Build(TextReader& log, std::string_view dateKey) {
    latest_.assign(kHighestHour - kLowestHour + 1, -1);
    // The pieces in the reader's batch loop; most are settled by a byte of
    // the phrase and the date key, which a zero byte could only cut short.
    const LineScreen passNothing{{-1, -1}};
    std::int64_t at = log.Position();
    log.ReadPieces(kBbsPieceChars, passNothing, [&](std::string_view piece, std::int64_t after) -> std::int64_t {
      const std::int64_t start = at;
      at = after;
      constexpr auto kEvent = static_cast<std::size_t>(kEventColumn);
      if (piece.size() < kEvent + kBbsPhrases.bbsBegin.size() || piece[kEvent] != kBbsPhrases.bbsBegin[0] ||
          piece.substr(static_cast<std::size_t>(kDateColumn), kDateKeyChars) != dateKey)
        return 0;
      const std::string_view line = UpToZero(piece);
      if (BeginsSessionOf(line, dateKey)) latest_[static_cast<std::size_t>(LineHour(line) - kLowestHour)] = start;
      return 0;
    });
  }

  bool AnyFrom(std::int64_t position, int fromHour, int toHour) const {
    if (fromHour < kLowestHour) fromHour = kLowestHour;
    if (toHour > kHighestHour) toHour = kHighestHour;
    for (int hour = fromHour; hour <= toHour; ++hour)
      if (latest_[static_cast<std::size_t>(hour - kLowestHour)] >= position) return true;
    return false;
  }

 private:
  std::vector<std::int64_t> latest_;
};

// The name stands between column 23 and the blank before a closing "calling";
// the character after "calling" is the line end.
bool CallerName(std::string_view line, std::string_view* name) {
  const std::string_view calling = kBbsPhrases.bbsCalling;
  if (line.size() < calling.size() + 1) return false;
  const std::size_t at = line.size() - calling.size() - 1;
  if (line.substr(at, calling.size()) != calling) return false;
  const std::size_t end = at > 0 ? at - 1 : 0;
  if (end <= static_cast<std::size_t>(kNameColumn)) {
    *name = {};
  } else {
    *name = line.substr(kNameColumn, end - kNameColumn);
  }
  if (name->size() > kAddressChars) *name = name->substr(0, kAddressChars);
  return true;
}

void AssignPaddedName(FixedText<kAddressChars>& address, std::string_view name) {
  char padded[kAddressChars];
  for (std::size_t i = 0; i < kAddressChars; ++i) padded[i] = i < name.size() ? name[i] : ' ';
  address.Assign(std::string_view(padded, kAddressChars));
}

void TakeCps(std::string_view line, SessionRecord& row, ReaderState& state) {
  row.cps += static_cast<float>(FieldReal(line, kCpsColumn, 10));
  ++state.speedCount;
  if (state.pending) return;
  if (line.size() <= static_cast<std::size_t>(kByteCountFrom)) return;
  const std::size_t open = line.find('(', kByteCountFrom);
  if (open == std::string_view::npos) return;
  state.pendingBytes = static_cast<float>(FieldReal(line, static_cast<long>(open) + 1, 20));
  state.pending = true;
}

// The tests of one line of a matched BBS session; returns the new state.
MatchState HandleSessionLine(std::string_view line, SessionRecord& row, ReaderState& state,
                             std::int64_t positionAfter) {
  if (PhraseAt(line, kBbsPhrases.bbsConnected, kEventColumn)) {
    const long speedColumn = kEventColumn + static_cast<long>(kBbsPhrases.bbsConnected.size());
    // A different speed means another caller's session: look for the next
    // begin line, but the row stays marked as a BBS call.
    if (FieldNumber(line, speedColumn, 20) != FieldNumber(row.connectText.view(), 0, 20)) {
      return MatchState::kLooking;
    }
  }
  std::string_view name;
  if (CallerName(line, &name)) AssignPaddedName(row.address, name);
  if (PhraseAt(line, kBbsPhrases.bbsBadPassword, kEventColumn)) row.passwordMark.Assign(kBadPasswordMark);
  if (PhraseAt(line, kBbsPhrases.bbsCps, kEventColumn)) TakeCps(line, row, state);
  if (PhraseAt(line, kBbsPhrases.bbsDownload, kEventColumn) && state.pending) {
    row.bytesSent += state.pendingBytes;
    state.pending = false;
  }
  if (PhraseAt(line, kBbsPhrases.bbsUpload, kEventColumn) && state.pending) {
    row.bytesReceived += state.pendingBytes;
    state.pending = false;
  }
  if (PhraseAt(line, kBbsPhrases.bbsDropped, kEventColumn) && row.address == kTerminalCallAddress) {
    row.address.Assign(kCarrierDropped);
  }
  if (PhraseAt(line, kBbsPhrases.bbsEnd, kEventColumn)) {
    if (state.speedCount > 0) row.cps /= static_cast<float>(state.speedCount);
    state.speedCount = 0;
    state.resume = positionAfter;
    return MatchState::kDone;
  }
  return MatchState::kInside;
}

void MatchRow(TextReader& log, std::string_view dateKey, const BeginIndex& begins, SessionRecord& row,
              ReaderState& state) {
  const int fromHour = HourOf(row.startTime.view());
  const int toHour = HourOf(row.endTime.view());
  // Nothing is changed before a begin line is found.
  if (!begins.AnyFrom(state.resume, fromHour, toHour)) return;
  if (!log.Seek(state.resume)) return;
  MatchState match = MatchState::kLooking;
  std::string_view piece;
  while (match != MatchState::kDone && log.ReadPiece(kBbsPieceChars, &piece)) {
    // A zero byte ends what is examined of the piece.
    const std::string_view line = UpToZero(piece);
    if (match == MatchState::kLooking) {
      if (!StartsSession(line, dateKey, fromHour, toHour)) continue;
      match = MatchState::kInside;
      row.sessionType = SessionKind::kBbs;
    }
    match = HandleSessionLine(line, row, state, log.Position());
  }
}

}  // namespace

void MatchBbsSessions(SessionTable& table, int day, int month, const std::string& bbsLogFile) {
  if (month < 1 || month > 12 || day < 0 || day > 99) return;
  TextReader log;
  // A pipe or device is no log of days gone by (and a device never ends).
  if (!log.Open(bbsLogFile) || !log.Identity().regular) return;
  char key[kDateKeyChars];
  key[0] = static_cast<char>('0' + day / 10);
  key[1] = static_cast<char>('0' + day % 10);
  key[2] = ' ';
  const std::string_view monthName = kCalendarMonths[month - 1];
  for (std::size_t i = 0; i < monthName.size() && 3 + i < kDateKeyChars; ++i) key[3 + i] = monthName[i];
  const std::string_view dateKey(key, kDateKeyChars);

  BeginIndex begins;
  begins.Build(log, dateKey);
  ReaderState state;
  for (int i = 0; i <= table.currentRow && i < kSessionRows; ++i) {
    SessionRecord& row = table.rows[static_cast<std::size_t>(i)];
    if (row.address == kTerminalCallAddress) MatchRow(log, dateKey, begins, row, state);
  }
  log.Close();
}

}  // namespace quorvane
