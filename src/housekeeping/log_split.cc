#include "housekeeping/log_split.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/text_fields.h"
#include "housekeeping/cutoff_date.h"
#include "platform/directory.h"
#include "platform/path.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDateChars = 5;

bool EndsLine(std::string_view piece) { return !piece.empty() && piece.back() == '\n'; }

bool IsDatedLine(std::string_view text) { return text.size() > 5 && text[2] == '/' && text[5] == ' '; }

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

// Writing a temporary file over the log itself would destroy it.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// The first line longer than two characters: where it starts and ends.
struct FirstLine {
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::string piece;
};

bool FindFirstLine(TextReader& log, FirstLine* first) {
  std::string_view piece;
  first->start = log.Position();
  while (log.ReadPiece(kPackPieceChars, &piece)) {
    if (UpToZero(piece).size() > 2) {
      first->piece.assign(piece);
      first->end = log.Position();
      return true;
    }
    first->start = log.Position();
  }
  return false;
}

// Writes the whole log into its two parts; false when a write or a return
// to an earlier position failed.
bool CopyParts(TextReader& log, const FirstLine& first, DayMonth cutOff, bool cutOffLastYear, TextWriter& oldPart,
               TextWriter& newLog) {
  std::string_view piece;
  // The short lines ahead of the first longer one are read again: they were
  // passed before the cut-off file's name was known.
  if (first.start > 0) {
    if (!log.Rewind()) return false;
    while (log.Position() < first.start && log.ReadPiece(kPackPieceChars, &piece)) oldPart.Write(piece);
    if (!log.Seek(first.end)) return false;
  }
  oldPart.Write(first.piece);

  bool inOldPart = true;
  // Only a line's first piece can end the old part: a later piece that
  // happens to look dated must not split its line between the two files.
  bool lineStart = EndsLine(first.piece);
  while (log.ReadPiece(kPackPieceChars, &piece)) {
    if (inOldPart && lineStart) {
      const std::string_view text = UpToZero(piece);
      if (IsDatedLine(text) && EndsOldPart(FieldNumber(text, 0, 2), FieldNumber(text, 3, 2), cutOff, cutOffLastYear)) {
        inOldPart = false;
      }
    }
    lineStart = EndsLine(piece);
    (inOldPart ? oldPart : newLog).Write(piece);
    if (!oldPart.ok() || !newLog.ok()) return false;
  }
  return true;
}

}  // namespace

std::string CutOffFileName(const std::string& firstDate, DayMonth cutOff, const std::string& year2) {
  std::string name{NameDigit(firstDate, 0), NameDigit(firstDate, 1), NameDigit(firstDate, 3), NameDigit(firstDate, 4)};
  const std::string cutOffText = DateText(cutOff);
  name += cutOffText.substr(0, 2) + cutOffText.substr(3, 2) + "." + year2;
  return name;
}

SplitResult SplitLog(TextReader& log, const std::string& logName, DayMonth cutOff, bool cutOffLastYear,
                     const std::string& packLogDir, const std::string& year2, const std::string& newLogPath,
                     LogSplit* split) {
  FirstLine first;
  if (!FindFirstLine(log, &first)) return SplitResult::kNothingToPack;
  const std::string_view text = UpToZero(first.piece);
  if (!StartsOnOrBeforeCutOff(FieldNumber(text, 0, 2), FieldNumber(text, 3, 2), cutOff, cutOffLastYear)) {
    return SplitResult::kNothingToPack;
  }
  split->firstDate = FirstDate(text);
  split->cutOffPath = JoinPath(packLogDir, CutOffFileName(split->firstDate, cutOff, year2));

  if (SameFile(split->cutOffPath, logName) || SameFile(newLogPath, logName)) return SplitResult::kCannotCreate;
  TextWriter oldPart;
  TextWriter newLog;
  if (!oldPart.Open(split->cutOffPath, TextWriter::Mode::kWrite) ||
      !newLog.Open(newLogPath, TextWriter::Mode::kWrite)) {
    return SplitResult::kCannotCreate;
  }
  const bool copied = CopyParts(log, first, cutOff, cutOffLastYear, oldPart, newLog);
  const bool oldClosed = oldPart.Close();
  const bool newClosed = newLog.Close();
  if (!copied || !oldClosed || !newClosed) {
    RemoveQuietly(split->cutOffPath);
    RemoveQuietly(newLogPath);
    return SplitResult::kWriteFailed;
  }
  split->readEnd = log.Position();
  return SplitResult::kSplit;
}

}  // namespace quorvane
