#include "housekeeping/log_split.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/text_fields.h"
#include "housekeeping/cutoff_date.h"
#include "platform/directory.h"
#include "platform/line_screen.h"
#include "platform/path.h"

namespace quorvane {
namespace {

constexpr std::size_t kDateChars = kLinePrefixChars;

bool EndsLine(std::string_view piece) { return !piece.empty() && piece.back() == '\n'; }

// The columns a line's start is judged by: the date and the blank after it.
constexpr std::size_t kDatedColumns = 6;

// After the screen stops, the lines of this many bytes are judged one by
// one before it is tried again: it stops at the block of a line to judge.
constexpr std::size_t kScreenedTogether = 64;

// The log is copied through one buffer of this size.
constexpr std::size_t kSplitBufferBytes = std::size_t{1} << 20;

// Whether the line at `line` (`length` bytes with its line end, or all that
// are there of it) begins with a date. Its first columns are the same as
// stored and after the line-end translation; a zero byte among them ends
// the text judged, so it is no date then.
bool IsDatedStart(const char* line, std::size_t length) {
  return length >= kDatedColumns && line[2] == '/' && line[5] == ' ' && std::memchr(line, '\0', kDateChars) == nullptr;
}

// Whether a line with a date is dated later than the cut-off date.
bool EndsOldPartAt(const char* line, Date cutOff, Date today) {
  const std::string_view date(line, kDatedColumns);
  return EndsOldPart(FieldNumber(date, 0, 2), FieldNumber(date, 3, 2), cutOff, today);
}

// Where the line after the one at `start` begins, or `end` when its line
// end is not among the bytes before `end`.
std::size_t LineAfter(const char* data, std::size_t start, std::size_t end) {
  const void* lineEnd = std::memchr(data + start, '\n', end - start);
  return lineEnd == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(lineEnd) - data) + 1;
}

std::string FirstDate(std::string_view text) {
  std::string date;
  for (std::size_t i = 0; i < text.size() && i < kDateChars && text[i] != '\n' && text[i] != '\r'; ++i) {
    date.push_back(text[i]);
  }
  return date;
}

char NameDigit(const std::string& date, std::size_t column) {
  if (column >= date.size() || date[column] < '0' || date[column] > '9') return '_';
  return date[column];
}

// Where the whole lines of `bytes` end from `from` on: after the last line
// end it holds now, or `from` when there is none.
std::int64_t WholeLinesEnd(RawFile& bytes, std::int64_t from, char* buffer) {
  std::int64_t end = bytes.Size();
  while (end > from) {
    const std::int64_t start = std::max(from, end - static_cast<std::int64_t>(kSplitBufferBytes));
    const std::size_t size = static_cast<std::size_t>(end - start);
    if (bytes.ReadAt(start, buffer, size) != static_cast<std::int64_t>(size)) return -1;
    const std::size_t lastEnd = std::string_view(buffer, size).rfind('\n');
    if (lastEnd != std::string_view::npos) return start + static_cast<std::int64_t>(lastEnd) + 1;
    end = start;
  }
  return from;
}

// Copies the log as stored, the old part into one file and the rest into
// the other, and notes where the parts end in `split`. False on a read or
// write error.
bool CopyParts(RawFile& bytes, std::int64_t judgedFrom, Date cutOff, Date today, Isa isa, RawFile& oldPart,
               RawFile& newLog, LogSplit* split) {
  // The old part goes out as it came in whole blocks; only the start of
  // each line after the first longer one is looked at, until one ends the
  // old part. A block ends after its last line end: the unfinished line
  // that follows is kept for the next block.
  const std::unique_ptr<char[]> buffer(new char[kSplitBufferBytes]);
  char* const data = buffer.get();
  std::int64_t at = 0;  // where data[0] lies in the log
  std::size_t kept = 0;
  bool inLine = false;  // data[0] is inside a line longer than the buffer
  std::int64_t oldEnd = -1;
  char lastDate[kDateChars] = {};  // of the last line judged old
  while (oldEnd < 0) {
    const std::int64_t n = bytes.ReadAt(at + static_cast<std::int64_t>(kept), data + kept, kSplitBufferBytes - kept);
    if (n < 0) return false;
    if (n == 0) break;
    const std::size_t size = kept + static_cast<std::size_t>(n);
    const std::size_t lastEnd = std::string_view(data, size).rfind('\n');
    std::size_t full = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
    if (full == 0 && size < kSplitBufferBytes) {
      kept = size;
      continue;
    }
    if (full == 0) full = size;
    std::size_t start = 0;
    if (inLine) start = LineAfter(data, 0, full);
    std::size_t screenedTo = 0;  // lines before it are judged one by one
    while (oldEnd < 0 && start < full) {
      // Runs of lines that begin with the last old date are passed over in
      // bulk; the lines the screen stops at are judged one by one.
      if (start >= screenedTo && at + static_cast<std::int64_t>(start) >= judgedFrom) {
        start = PassLinesBeginningWith(data, start, full, lastDate, isa);
        screenedTo = start + kScreenedTogether;
        if (start >= full) break;
      }
      const std::size_t next = LineAfter(data, start, full);
      const char* line = data + start;
      // The lines of one day share their date: it is judged once.
      if (at + static_cast<std::int64_t>(start) >= judgedFrom && IsDatedStart(line, next - start) &&
          std::memcmp(line, lastDate, kDateChars) != 0) {
        if (EndsOldPartAt(line, cutOff, today)) {
          oldEnd = at + static_cast<std::int64_t>(start);
        } else {
          std::memcpy(lastDate, line, kDateChars);
        }
      }
      start = next;
    }
    const std::size_t toOld = oldEnd < 0 ? full : static_cast<std::size_t>(oldEnd - at);
    if (!oldPart.Write({data, toOld})) return false;
    inLine = data[full - 1] != '\n';
    kept = size - full;
    std::memmove(data, data + full, kept);
    at += static_cast<std::int64_t>(full);
  }
  if (oldEnd < 0) {
    split->oldEnd = split->readEnd = at;
    return true;
  }
  // The recent part, up to its last whole line as it is now, is copied
  // without passing through here where the system can.
  split->oldEnd = oldEnd;
  split->readEnd = WholeLinesEnd(bytes, oldEnd, data);
  return split->readEnd >= 0 && newLog.AppendCopy(bytes, oldEnd, split->readEnd - oldEnd);
}

}  // namespace

std::string CutOffFileName(const std::string& firstDate, Date cutOff, const std::string& year2) {
  std::string name{NameDigit(firstDate, 0), NameDigit(firstDate, 1), NameDigit(firstDate, 3), NameDigit(firstDate, 4)};
  const std::string cutOffText = DateText(cutOff);
  name += cutOffText.substr(0, 2) + cutOffText.substr(3, 2) + "." + year2;
  return name;
}

SplitResult SplitLog(TextReader& log, RawFile& bytes, Date cutOff, Date today, const std::string& packLogDir,
                     const std::string& year2, const std::string& newLogPath, RawFile& newLog, LogSplit* split,
                     Isa isa) {
  std::string_view piece;
  std::string_view text;
  bool found = false;
  while (log.ReadPiece(kPackPieceChars, &piece)) {
    text = UpToZero(piece);
    if (text.size() > 2) {
      found = true;
      break;
    }
  }
  if (!found || !StartsOnOrBeforeCutOff(FieldNumber(text, 0, 2), FieldNumber(text, 3, 2), cutOff, today)) {
    return SplitResult::kNothingToPack;
  }
  split->firstDate = FirstDate(text);
  // A first line still being written is packed on a later run.
  bool whole = EndsLine(piece);
  while (!whole && log.ReadPiece(kPackPieceChars, &piece)) whole = EndsLine(piece);
  if (!whole) return SplitResult::kNothingToPack;
  const std::int64_t judgedFrom = log.Position();
  split->cutOffPath = JoinPath(packLogDir, CutOffFileName(split->firstDate, cutOff, year2));

  // The log itself, under either name, is no leftover to be cleared.
  const FileSet keep(bytes.Identity());
  RawFile oldPart;
  // The cut-off file keeps its name, which the archive stores.
  if (oldPart.CreateFresh(split->cutOffPath, keep) != FreshFile::kCreated) return SplitResult::kCannotCreate;
  if (!CreateUnderFreeName(
          newLogPath, [&](const std::string& name) { return newLog.CreateFresh(name, keep); }, &split->newLogPath)) {
    oldPart.Close();
    RemoveQuietly(split->cutOffPath);
    return SplitResult::kCannotCreate;
  }

  const bool copied = CopyParts(bytes, judgedFrom, cutOff, today, isa, oldPart, newLog, split);
  const bool oldClosed = oldPart.Close();
  if (!copied || !oldClosed) {
    newLog.Close();
    RemoveQuietly(split->cutOffPath);
    RemoveQuietly(split->newLogPath);
    return SplitResult::kWriteFailed;
  }
  return SplitResult::kSplit;
}

}  // namespace quorvane
