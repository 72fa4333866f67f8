#include <bit>
#include <cstdint>

#include "analysis/line_parsers.h"
#include "base/text_fields.h"

namespace quorvane {
namespace {

constexpr std::size_t kSummaryAddressColumn = 17;
constexpr std::size_t kAddressColumn = 15;
constexpr std::size_t kAddressMaxChars = 17;
constexpr std::size_t kBytesLastColumn = 70;

bool IsAddressChar(char c) { return IsDigit(c) || c == ':' || c == '/' || c == '.'; }

// Digits of the integer part; every value below 10 counts as one digit,
// negative ones too.
int DecimalDigits(double value) {
  int digits = 1;
  for (double limit = 10; value >= limit && digits < 20; limit *= 10) ++digits;
  return digits;
}

}  // namespace

void ParseSessionEvents(std::string_view text, LogAnalysis& analysis) {
  const LogPatternSet& phrases = *analysis.phrases;
  SessionTable& table = *analysis.table;
  auto at = [&](PhraseRole role) { return PhraseAt(text, phrases[role], kMessageColumn); };

  if (at(PhraseRole::kHandshakeFailure)) {
    SessionRecord& row = *table.CurrentRecord();
    if (row.address.empty()) row.address.Assign(kHandshakeFailureAddress);
    table.SetEndTime(text);
  }
  if (at(PhraseRole::kHumanCaller)) {
    table.CurrentRecord()->address.Assign(kTerminalCallAddress);
    analysis.humanCallerSeen = true;
  }
  if (analysis.humanCallerSeen && (at(PhraseRole::kErrorlevel2) || at(PhraseRole::kErrorlevel0))) {
    table.SetEndTime(text);
    analysis.humanCallerSeen = false;
  }
  if (!analysis.inTerminal && at(PhraseRole::kEnterTerminal)) {
    if (SessionRecord* row = table.OpenRow(SessionKind::kTerminal, text)) {
      row->address.Assign("Terminal Emulator");
      analysis.inTerminal = true;
    }
  }
  if (analysis.inTerminal && at(PhraseRole::kLeaveTerminal)) {
    analysis.inTerminal = false;
    table.SetEndTime(text);
  }
}

void ParseUsingLine(std::string_view text, LogAnalysis& analysis, const LineColumns& columns, std::size_t first) {
  const std::string_view phrase = (*analysis.phrases)[PhraseRole::kUsingWord];
  if (phrase.empty() || text.size() <= kUsingFirstColumn) return;
  std::size_t at = first;
  while (at != std::string_view::npos && !PhraseAt(text, phrase, at)) at = columns.Lowest(kUsingGroup, at + 1);
  if (at == std::string_view::npos) return;
  SessionRecord& row = *analysis.table->CurrentRecord();

  const std::string_view mailer = WithoutLineEnd(text).substr(at + phrase.size());
  // The line was cut at its first zero byte.
  if (!mailer.empty()) row.mailerText.AssignWithoutZero(mailer);

  // The address stands at the start of the message whatever column the
  // phrase was found at; a point number ".0" is the node itself.
  std::size_t end = kAddressColumn;
  while (end < text.size() && end - kAddressColumn < kAddressMaxChars && IsAddressChar(text[end])) {
    if (text[end] == '.' && end + 1 < text.size() && text[end + 1] == '0') break;
    ++end;
  }
  if (end > kAddressColumn) row.address.AssignWithoutZero(text.substr(kAddressColumn, end - kAddressColumn));
}

void ParsePasswordLine(std::string_view text, LogAnalysis& analysis, std::uint64_t candidates) {
  const LogPatternSet& phrases = *analysis.phrases;
  // Every column is tried and a match further right overwrites one before
  // it: the match at the highest column is the one that stays.
  while (candidates != 0) {
    const std::size_t column = 63 - static_cast<std::size_t>(std::countl_zero(candidates));
    candidates &= ~(std::uint64_t{1} << column);
    const char* mark = nullptr;
    if (PhraseAt(text, phrases[PhraseRole::kPasswordProtected], column)) {
      mark = "passw ";
    } else if (PhraseAt(text, phrases[PhraseRole::kPasswordMismatch], column)) {
      mark = "mism  ";
    } else if (PhraseAt(text, phrases[PhraseRole::kBadPassword], column)) {
      mark = "error ";
    }
    if (mark != nullptr) {
      analysis.table->CurrentRecord()->passwordMark.Assign(mark);
      return;
    }
  }
}

void ParseSummaryLine(std::string_view text, LogAnalysis& analysis) {
  SessionTable& table = *analysis.table;
  SessionRecord& row = *table.CurrentRecord();
  if (text.size() <= kMessageColumn || text[kMessageColumn] != kSummaryMark) return;
  const std::string_view address = row.address.view();
  if (!PhraseAt(text, address, kSummaryAddressColumn)) return;
  table.SetEndTime(text);

  const std::string_view phrase = (*analysis.phrases)[PhraseRole::kBytesWord];
  const std::size_t from = kSummaryAddressColumn + address.size() - 1;
  if (phrase.empty() || from >= text.size()) return;
  const std::size_t at = text.find(phrase, from);
  if (at == std::string_view::npos || at > kBytesLastColumn) return;

  const std::size_t first = at + phrase.size();
  const double received = FieldReal(text, static_cast<long>(first), kNumberCount);
  AddTo(row.bytesReceived, received);
  // The sent count follows the received one after one blank; past nine
  // digits it is not looked for.
  const int digits = DecimalDigits(received);
  if (digits <= 9) {
    AddTo(row.bytesSent,
          FieldReal(text, static_cast<long>(first + static_cast<std::size_t>(digits) + 1), kNumberCount));
  }
}

}  // namespace quorvane
