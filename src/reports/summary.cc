#include "reports/summary.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/cp866.h"
#include "base/format.h"
#include "base/text_fields.h"
#include "reports/report_frame.h"
#include "reports/report_text.h"

namespace quorvane {
namespace {

constexpr auto kHeaderMain = Cp866("║       Адрес      │  Принято │ Передано │  CPS   │ Общее время ║\n");
constexpr auto kHeaderBbs = Cp866("║   Пользователь   │  Принято │ Передано │  CPS   │ Общее время ║\n");
constexpr auto kRowAddress = Cp866("║%-18s│%10.0f│%10.0f│%8.0f│  %2.2d:%2.2d:%2.2d   ║\n");
constexpr auto kRowBbsUser = Cp866("║BBS user %2.2d       │%10.0f│%10.0f│%8.0f│  %2.2d:%2.2d:%2.2d   ║\n");
// The "c" of "cессий" is a Latin letter; the reports have always had it so.
constexpr auto kTotal = Cp866("║Всего: %-3d cессий │%10.0f│%10.0f│%8.1f│  %2.2d:%2.2d:%2.2d   ║\n");

void WriteFrame(TextWriter& file, FrameKind kind) { WriteFrameLine(file, kind, {18, 10, 10, 8, 13}); }

// The number standing right after the first `mark` of the address (sought
// from its second character), and the length of the prefix up to and
// including that mark; prefix 0 when there is no such mark.
// `prefixHash` tells most unequal prefixes apart without comparing them.
struct AddressPart {
  std::size_t prefix;
  int number;
  std::uint64_t prefixHash;
};

AddressPart PartAfter(std::string_view address, char mark) {
  if (address.size() < 2) return {0, 0, 0};
  const std::size_t at = address.find(mark, 1);
  if (at == std::string_view::npos) return {0, 0, 0};
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (std::size_t i = 0; i <= at; ++i) hash = (hash ^ static_cast<unsigned char>(address[i])) * 1099511628211ull;
  return {at + 1, FieldNumber(address, static_cast<long>(at + 1), 10), hash};
}

// One exchange pass: for every i, for every j, rows i and j trade places
// when `before(key of i, key of j, row i, row j)` holds for them as they stand at that
// moment. Each row's key is taken from its address once and trades places
// with it, since the pass compares every pair of rows.
template <class KeyOf, class Before>
void ExchangePass(std::vector<SessionRecord>& rows, KeyOf keyOf, Before before) {
  if (rows.empty()) return;
  using Key = decltype(keyOf(rows[0].address.view()));
  std::array<Key, kSessionRows> keys;
  const std::size_t count = rows.size();
  for (std::size_t i = 0; i < count; ++i) keys[i] = keyOf(rows[i].address.view());
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < count; ++j) {
      if (before(keys[i], keys[j], rows[i], rows[j])) {
        std::swap(rows[i], rows[j]);
        std::swap(keys[i], keys[j]);
      }
    }
  }
}

int ZoneOf(std::string_view address) { return FieldNumber(address, 0, 20); }
bool ZoneBefore(int a, int b, const SessionRecord&, const SessionRecord&) { return a < b; }

// Rows compare by the part after the mark only when their addresses agree
// up to and including it. Two addresses that agree so far have their first
// mark at the same place, so the number after it is each one's own part.
bool PartBefore(const AddressPart& a, const AddressPart& b, const SessionRecord& rowA, const SessionRecord& rowB) {
  // The cheap tests first; the pass makes one call for every pair of rows.
  if (a.number >= b.number || a.prefix == 0 || b.prefix != a.prefix || a.prefixHash != b.prefixHash) return false;
  return std::memcmp(rowA.address.c_str(), rowB.address.c_str(), a.prefix) == 0;
}

}  // namespace

AddressSummary SummariseByAddress(const SessionTable& table) {
  AddressSummary summary;
  int count = table.currentRow + 1;
  if (table.currentRow == 0 && table.rows[0].startTime.size() < 3) count = 0;
  if (count < 0) count = 0;
  summary.sessionCount = count;

  std::vector<SessionRecord>& rows = summary.rows;
  const int rowCount = LastRow(table) + 1;
  rows.reserve(static_cast<std::size_t>(rowCount));
  for (int i = 0; i < rowCount; ++i) rows.push_back(table.rows[static_cast<std::size_t>(i)]);

  // Fold: every later row of the same address text goes into the first one,
  // in row order, and the rows that stay keep their order. One pass, with
  // the first row of each address looked up by its text: a day of callers
  // that all read "Terminal Call" folds without moving the rows once per
  // row.
  std::unordered_map<std::string_view, std::size_t> firstOf;
  std::vector<int> positive;
  std::size_t kept = 0;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const auto found = firstOf.find(rows[j].address.view());
    if (found == firstOf.end()) {
      if (kept != j) rows[kept] = rows[j];
      // The key views the row where it now stays.
      firstOf.emplace(rows[kept].address.view(), kept);
      positive.push_back(rows[kept].cps > 0 ? 1 : 0);
      ++kept;
      continue;
    }
    SessionRecord& into = rows[found->second];
    const SessionRecord& from = rows[j];
    into.bytesSent += from.bytesSent;
    into.bytesReceived += from.bytesReceived;
    into.duration += from.duration;
    into.cps += from.cps;
    if (from.cps > 0) ++positive[found->second];
  }
  rows.resize(kept);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (positive[i] > 0) rows[i].cps /= static_cast<float>(positive[i]);

  ExchangePass(rows, ZoneOf, ZoneBefore);
  for (const char mark : {':', '/', '.'})
    ExchangePass(
        rows, [mark](std::string_view address) { return PartAfter(address, mark); }, PartBefore);
  return summary;
}

SummaryTotals SumAddressSummary(const AddressSummary& summary, ReportTarget target) {
  SummaryTotals totals;
  float cps = 0;
  int positive = 0;
  for (const SessionRecord& row : summary.rows) {
    if (target == ReportTarget::kBbs && row.sessionType != SessionKind::kBbs) continue;
    totals.received += row.bytesReceived;
    totals.sent += row.bytesSent;
    totals.duration += row.duration;
    cps += row.cps;
    if (row.cps > 0) ++positive;
  }
  totals.speed = cps > 0 && positive > 0 ? cps / static_cast<float>(positive) : cps;
  return totals;
}

void WriteAddressSummary(const AddressSummary& summary, BbsMode bbsMode, ReportTarget target, int sessionCount,
                         TextWriter& file) {
  const bool main = target == ReportTarget::kMain;

  WriteFrame(file, FrameKind::kTop);
  if (main) {
    Printf(file, kHeaderMain);
  } else {
    Printf(file, kHeaderBbs);
  }
  WriteFrame(file, FrameKind::kSeparator);

  int bbsUser = 0;
  for (const SessionRecord& row : summary.rows) {
    const bool bbsRow = row.sessionType == SessionKind::kBbs;
    if (!main && !bbsRow) continue;
    const ClockTime d = SplitSeconds(row.duration);
    if (main && bbsMode == BbsMode::kHidden && bbsRow) {
      Printf(file, kRowBbsUser, ++bbsUser, static_cast<double>(row.bytesReceived), static_cast<double>(row.bytesSent),
             static_cast<double>(row.cps), d.hours, d.minutes, d.seconds);
    } else {
      Printf(file, kRowAddress, row.address.c_str(), static_cast<double>(row.bytesReceived),
             static_cast<double>(row.bytesSent), static_cast<double>(row.cps), d.hours, d.minutes, d.seconds);
    }
  }

  WriteFrame(file, FrameKind::kSeparator);
  const SummaryTotals totals = SumAddressSummary(summary, target);
  const ClockTime total = SplitSeconds(totals.duration);
  Printf(file, kTotal, sessionCount, static_cast<double>(totals.received), static_cast<double>(totals.sent),
         static_cast<double>(totals.speed), total.hours, total.minutes, total.seconds);
  WriteFrame(file, FrameKind::kBottom);
}

}  // namespace quorvane
