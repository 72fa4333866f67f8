#include "analysis/transfers.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "analysis/line_parsers.h"
#include "base/format.h"
#include "base/text_fields.h"

namespace quorvane {
namespace {

// A record: "▓" row "▓█" address "█~s~" (sent) or "█~r~" (received), then
// the transfer text.
constexpr auto kRowMark = Cp866("▓");
constexpr auto kRowEnd = Cp866("▓█");
constexpr auto kSentEnd = Cp866("█~s~");
constexpr auto kReceivedEnd = Cp866("█~r~");

constexpr std::size_t kTextSearchColumn = 17;
constexpr std::size_t kSpeedFirstColumn = 6;
constexpr std::size_t kSpeedLastColumn = 79;
constexpr std::size_t kCancelledChars = 16;
constexpr long kRowNumberCount = 10;
// Room for a record of a line piece: its marks, row number and address and
// the transfer text.
constexpr std::size_t kRecordBytes = 256;
constexpr std::string_view kRecordEnd = "\r\n";
// The pieces the scratch file is read in: longer than nearly every record.
constexpr std::size_t kRecordPieceChars = 256;

template <std::size_t N>
bool AnyMarkAt(std::string_view text, const std::string_view (&marks)[N]) {
  for (std::string_view mark : marks)
    if (PhraseAt(text, mark, kMessageColumn)) return true;
  return false;
}

// The bytes of a record's transfer: the number after the first blank that
// follows its direction mark, which stands right after the address.
void AddRecordBytes(std::string_view record, SessionRecord& row) {
  const std::size_t first = record.find(kRecordAddressMark, 1);
  if (first == std::string_view::npos) return;
  const std::size_t second = record.find(kRecordAddressMark, first + 1);
  if (second == std::string_view::npos) return;
  const std::size_t mark = second + 1;
  float* sum = nullptr;
  if (PhraseAt(record, kSentRecordMark, mark)) sum = &row.bytesSent;
  if (PhraseAt(record, kReceivedRecordMark, mark)) sum = &row.bytesReceived;
  if (sum == nullptr) return;
  const std::size_t blank = record.find(' ', mark + kSentRecordMark.size());
  if (blank == std::string_view::npos) return;
  AddTo(*sum, FieldReal(record, static_cast<long>(blank + 1), kNumberCount));
}

}  // namespace

std::size_t SpeedComma(std::string_view record, std::string_view cancelled) {
  // The first comma of the columns, found at once, then whether the phrase
  // begins at or before it.
  const std::size_t limit = record.size() < kSpeedLastColumn + 1 ? record.size() : kSpeedLastColumn + 1;
  if (limit <= kSpeedFirstColumn) return std::string_view::npos;
  const std::size_t comma = record.substr(0, limit).find(',', kSpeedFirstColumn);
  if (!cancelled.empty()) {
    const std::size_t last = comma == std::string_view::npos ? limit - 1 : comma;
    const std::size_t phrase = record.find(cancelled, kSpeedFirstColumn);
    if (phrase != std::string_view::npos && phrase <= last) return std::string_view::npos;
  }
  return comma;
}

void CaptureTransferLine(std::string_view text, LogAnalysis& analysis) {
  const bool sent = AnyMarkAt(text, kSentMarks);
  if (!sent && !AnyMarkAt(text, kReceivedMarks)) return;
  if (analysis.scratch == nullptr) return;
  // The transfer text follows the first blank from column 17 on; without
  // one it is the line's last character alone.
  std::size_t from = text.size() - 1;
  for (std::size_t i = kTextSearchColumn; i + 1 < text.size(); ++i) {
    if (text[i] == ' ') {
      from = i + 1;
      break;
    }
  }
  // The record is put together in place and written at once: a record per
  // transfer line, and a period writes those of all its days.
  const SessionTable& table = *analysis.table;
  std::array<char, kRecordBytes> record;
  std::size_t size = 0;
  const auto put = [&](std::string_view part) {
    std::memcpy(record.data() + size, part.data(), part.size());
    size += part.size();
  };
  put(kRowMark.view());
  const auto number = std::to_chars(record.data() + size, record.data() + size + kRowNumberCount + 2, table.currentRow);
  size = static_cast<std::size_t>(number.ptr - record.data());
  put(kRowEnd.view());
  put(table.rows[static_cast<std::size_t>(table.currentRow)].address.view());
  put(sent ? kSentEnd.view() : kReceivedEnd.view());
  // The scratch file is the run's own and never UTF-8: its line end is
  // written as the text mode writes it, in the same call.
  const std::string_view transfer = WithoutLineEnd(text.substr(from));
  if (size + transfer.size() + kRecordEnd.size() > record.size()) {
    // Longer than any line piece: written in its parts.
    analysis.scratch->WriteRaw(std::string_view(record.data(), size));
    analysis.scratch->WriteRaw(transfer);
    analysis.scratch->WriteRaw(kRecordEnd);
    return;
  }
  put(transfer);
  put(kRecordEnd);
  analysis.scratch->WriteRaw(std::string_view(record.data(), size));
}

bool OpenScratchRecords(TextReader& reader, const ScratchRecords& scratch) {
  if (scratch.name.empty() || !reader.Open(scratch.name)) return false;
  reader.StopAt(scratch.length);
  return true;
}

void CompleteTransferStatistics(SessionTable& table, const ScratchRecords& scratchRecords,
                                const LogPatternSet& phrases) {
  if (table.currentRow < 0) return;
  TextReader scratch;
  if (!OpenScratchRecords(scratch, scratchRecords)) return;
  const int last = table.currentRow;
  const std::string_view cancelled = phrases[PhraseRole::kCancelledAtPos].substr(0, kCancelledChars);
  std::array<int, kSessionRows> counts{};
  std::int64_t lastRowStart = -1;

  // Every record is read whole, however long: a piece of one must never be
  // counted as a record of its own. Records come in the reader's batch
  // loop; the rare one longer than a piece is put together first.
  const auto take = [&](std::string_view record, std::int64_t at) {
    record = WithoutLineEnd(record);
    const int rowNumber = FieldNumber(record, 1, kRowNumberCount);
    if (rowNumber == last && lastRowStart < 0) lastRowStart = at;
    if (rowNumber < 0 || rowNumber > last) return;
    const std::size_t comma = SpeedComma(record, cancelled);
    if (comma != std::string_view::npos) {
      ++counts[static_cast<std::size_t>(rowNumber)];
      AddTo(table.rows[static_cast<std::size_t>(rowNumber)].cps,
            FieldReal(record, static_cast<long>(comma + 1), kNumberCount));
    }
  };
  const LineScreen passNothing{{-1, -1}};
  std::string longRecord;
  std::int64_t at = scratch.Position();
  scratch.ReadPieces(kRecordPieceChars, passNothing, [&](std::string_view piece, std::int64_t after) -> std::int64_t {
    if (piece.back() != '\n') {
      longRecord += piece;
    } else if (!longRecord.empty()) {
      longRecord += piece;
      take(longRecord, at);
      longRecord.clear();
      at = after;
    } else {
      take(piece, at);
      at = after;
    }
    return 0;
  });
  if (!longRecord.empty()) take(longRecord, at);  // the last, without a line end
  for (int i = 0; i <= last; ++i) {
    SessionRecord& row = table.rows[static_cast<std::size_t>(i)];
    if (counts[static_cast<std::size_t>(i)] > 0) row.cps /= static_cast<float>(counts[static_cast<std::size_t>(i)]);
  }

  // A last session cut off before its summary line still had transfers:
  // its byte counts are rebuilt from their records.
  SessionRecord& row = table.rows[static_cast<std::size_t>(last)];
  if (row.bytesSent != 0 || row.bytesReceived != 0 || !(row.cps > 0) || lastRowStart < 0) return;
  if (!scratch.Seek(lastRowStart)) return;
  std::string_view record;
  while (scratch.ReadLine(&record)) {
    record = WithoutLineEnd(record);
    if (FieldNumber(record, 1, kRowNumberCount) == last) AddRecordBytes(record, row);
  }
}

}  // namespace quorvane
