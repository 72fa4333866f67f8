/*
 * Adds up finished days into sums per day, address, tariff row and half hour, and hands them out
 * as totals and in report order. AddDay feeds the sums: it classes each row and, unless the row is
 * empty, adds it to the day and to the figures that AddressOf finds or makes. An address's text,
 * figures and index place belong together through one entry number, given in the order first seen.
 */
#include "period/period_totals.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>

#include "reports/report_text.h"

namespace quorvane {
namespace {

// The numbers of a network address "zone:net/node.point"; a text that does
// not begin with a digit is a name and sorts before every address.
struct AddressKey {
  bool address = false;
  long zone = 0;
  long net = 0;
  long node = 0;
  long point = 0;

  auto Tie() const { return std::tie(address, zone, net, node, point); }
};

// The number at `at` (digits only), and the place behind it.
long NumberAt(std::string_view text, std::size_t& at) {
  long value = 0;
  // Reading stops once the value reaches 100000000, so the result is at most 999999999 and fits a
  // 32-bit long; digits left over stay at `at`, and the separator tests in KeyOf then fail.
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 100000000) {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  return value;
}

// A part is read only if its own mark stands at the place reached; otherwise it stays 0.
// "2:5020/52" gives 2, 5020, 52 and 0, the same key as "2:5020/52.0".
AddressKey KeyOf(std::string_view text) {
  AddressKey key;
  std::size_t at = 0;
  if (text.empty() || text[0] < '0' || text[0] > '9') return key;
  key.address = true;
  key.zone = NumberAt(text, at);
  if (at < text.size() && text[at] == ':') key.net = NumberAt(text, ++at);
  if (at < text.size() && text[at] == '/') key.node = NumberAt(text, ++at);
  if (at < text.size() && text[at] == '.') key.point = NumberAt(text, ++at);
  return key;
}

}  // namespace

// The order of the tests decides: the failure address is asked for before the kind of session, so
// an incoming row that carries it counts as a failure, not as incoming mail.
DayRowClass ClassOfRow(const SessionRecord& row) {
  if (row.sessionType == SessionKind::kNone) return DayRowClass::kNone;
  if (row.address == kHandshakeFailureAddress) return DayRowClass::kFailure;
  if (row.sessionType == SessionKind::kBbs || row.address == kTerminalCallAddress) return DayRowClass::kCaller;
  if (row.sessionType == SessionKind::kIncoming) return DayRowClass::kIncoming;
  if (row.sessionType == SessionKind::kOutgoing) return DayRowClass::kOutgoing;
  return DayRowClass::kOther;
}

PeriodTotals::PeriodTotals(const CostTable& tariffs) {
  // `last` is the index of the last row, so a negative one gives no tariffs. The rows keep their
  // index, by which AddDay matches them with the day's costs.
  for (int r = 0; r <= tariffs.last && r < kCostRows; ++r)
    tariffs_.push_back({std::string(tariffs.rows[static_cast<std::size_t>(r)].address.view())});
}

void PeriodTotals::AddDay(const Date& date, bool inLog, const SessionTable& table, const CostTable& dayCosts,
                          const HourHistogram& dayLoad) {
  PeriodDay day;
  day.date = date;
  day.inLog = inLog;
  // The rows' places in the address index are asked for first, so that the
  // processor fetches them while the rows are taken in turn.
  hashes_.clear();
  for (int i = 0; i <= LastRow(table); ++i) {
    const std::size_t hash = std::hash<std::string_view>{}(table.rows[static_cast<std::size_t>(i)].address.view());
    hashes_.push_back(hash);
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  for (int i = 0; i <= LastRow(table); ++i) {
    const SessionRecord& row = table.rows[static_cast<std::size_t>(i)];
    switch (ClassOfRow(row)) {
      case DayRowClass::kNone:
        continue;  // the one empty row of a day without sessions
      case DayRowClass::kIncoming:
        ++day.incoming;
        break;
      case DayRowClass::kOutgoing:
        ++day.outgoing;
        break;
      case DayRowClass::kFailure:
        ++day.failures;
        break;
      case DayRowClass::kCaller:
        ++day.bbsCallers;
        break;
      case DayRowClass::kOther:
        break;
    }
    day.received += row.bytesReceived;
    day.sent += row.bytesSent;
    day.busySeconds += row.duration;

    PeriodAddress& address = AddressOf(row.address.view(), hashes_[static_cast<std::size_t>(i)]);
    address.received += row.bytesReceived;
    address.sent += row.bytesSent;
    address.duration += row.duration;
    // A row without a speed stays out of sum and count alike: speeds 1000, 0 and 3000 give a mean
    // of 2000.
    if (row.cps > 0) {
      address.cpsSum += row.cps;
      ++address.cpsCount;
    }
    ++address.sessions;
    if (row.crashMark == '!') ++address.crashRepeats;
    if (row.sessionType == SessionKind::kBbs) address.bbsUser = true;
    // Taken without a comparison, which gives the latest day only because days arrive in date
    // order.
    address.lastSeen = date;
  }
  for (std::size_t r = 0; r < tariffs_.size(); ++r) {
    const CostEntry& entry = dayCosts.rows[r];
    PeriodTariff& tariff = tariffs_[r];
    tariff.inCost += entry.inCost;
    tariff.outCost += entry.outCost;
    tariff.inSeconds += entry.inSeconds;
    tariff.outSeconds += entry.outSeconds;
    day.cost += static_cast<double>(entry.inCost) + static_cast<double>(entry.outCost);
  }
  for (std::size_t k = 0; k < load_.size(); ++k) load_[k] += dayLoad.slots[k];
  day.load = dayLoad.slots;
  days_.push_back(day);
}

// Finds the text by linear probing from the low bits of its hash, or appends a new entry. The
// reference stays good when later addresses are added, since a deque's emplace_back moves no
// element.
PeriodAddress& PeriodTotals::AddressOf(std::string_view text, std::size_t hash) {
  const auto check = static_cast<std::uint32_t>(hash >> 32);
  // A text longer than a table's address is compared as the whole text.
  const bool fits = text.size() <= kAddressChars;
  if (!slots_.empty()) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const AddressSlot& slot = slots_[at];
      // A free place ends the search, as entries are never removed; at least half of the places
      // are free, so the loop comes to an end.
      if (slot.entry == 0) break;
      if (slot.check != check) continue;
      AddressEntry& entry = entries_[slot.entry - 1];
      if (fits ? entry.text == text : texts_[slot.entry - 1] == text) return entry.figures;
    }
  }
  // A new address: the index grows before it is half full.
  if (2 * (entries_.size() + 1) > slots_.size()) {
    // The first table has 64 places and holds 32 entries; the 33rd makes 2 * 33 = 66 exceed 64,
    // and the table doubles to 128. The size stays a power of two, which the masks need.
    std::vector<AddressSlot> grown(slots_.empty() ? 64 : 2 * slots_.size());
    const std::size_t mask = grown.size() - 1;
    for (const AddressSlot& slot : slots_) {
      if (slot.entry == 0) continue;
      // The slot keeps only the high half of the hash, while the place comes from the low bits, so
      // the text is hashed again.
      std::size_t at = std::hash<std::string_view>{}(texts_[slot.entry - 1]) & mask;
      while (grown[at].entry != 0) at = (at + 1) & mask;
      grown[at] = slot;
    }
    slots_.swap(grown);
  }
  texts_.emplace_back(text);
  AddressEntry& entry = entries_.emplace_back();
  if (fits) entry.text.Assign(text);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].entry != 0) at = (at + 1) & mask;
  slots_[at] = {static_cast<std::uint32_t>(entries_.size()), check};
  return entry.figures;
}

const std::vector<std::uint32_t>& PeriodTotals::ByText() const {
  // Addresses are only added, so an equal count means the kept order is still valid; a new address
  // makes it be sorted anew.
  if (byText_.size() == texts_.size()) return byText_;
  byText_.resize(texts_.size());
  for (std::uint32_t i = 0; i < byText_.size(); ++i) byText_[i] = i;
  std::sort(byText_.begin(), byText_.end(), [this](std::uint32_t a, std::uint32_t b) { return texts_[a] < texts_[b]; });
  return byText_;
}

ClockTime PeriodClock(double seconds) {
  // NaN, the one value unequal to itself, negatives and sums above the limit go to SplitSeconds;
  // the rest is cut to whole seconds, so 90061.9 gives 25 hours, 1 minute, 1 second.
  if (!(seconds == seconds) || seconds < 0 || seconds > 2147483520.0) return SplitSeconds(static_cast<float>(seconds));
  const long long t = static_cast<long long>(seconds);
  return {static_cast<int>(t / 3600), static_cast<int>(t % 3600 / 60), static_cast<int>(t % 60)};
}

int PeriodTotals::DaysInLog() const {
  return static_cast<int>(std::count_if(days_.begin(), days_.end(), [](const PeriodDay& d) { return d.inLog; }));
}

PeriodDay PeriodTotals::DaysTotal() const {
  PeriodDay sum;
  for (const PeriodDay& day : days_) {
    sum.incoming += day.incoming;
    sum.outgoing += day.outgoing;
    sum.failures += day.failures;
    sum.bbsCallers += day.bbsCallers;
    sum.received += day.received;
    sum.sent += day.sent;
    sum.busySeconds += day.busySeconds;
    sum.cost += day.cost;
  }
  return sum;
}

PeriodAddress PeriodTotals::AddressesTotal() const {
  PeriodAddress sum;
  for (const std::uint32_t entry : ByText()) {
    const PeriodAddress& a = entries_[entry].figures;
    sum.received += a.received;
    sum.sent += a.sent;
    sum.duration += a.duration;
    sum.cpsSum += a.cpsSum;
    sum.cpsCount += a.cpsCount;
    sum.sessions += a.sessions;
    sum.crashRepeats += a.crashRepeats;
    if (sum.lastSeen < a.lastSeen) sum.lastSeen = a.lastSeen;
  }
  return sum;
}

PeriodTariff PeriodTotals::TariffsTotal() const {
  PeriodTariff sum;
  for (const PeriodTariff& row : tariffs_) {
    sum.inCost += row.inCost;
    sum.outCost += row.outCost;
    sum.inSeconds += row.inSeconds;
    sum.outSeconds += row.outSeconds;
  }
  return sum;
}

std::vector<std::pair<const std::string*, const PeriodAddress*>> PeriodTotals::AddressesInOrder() const {
  // Each text's numbers are read once; the text breaks the ties of equal
  // keys.
  struct Keyed {
    AddressKey key;
    std::uint32_t entry;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(texts_.size());
  for (std::uint32_t entry = 0; entry < texts_.size(); ++entry) keyed.push_back({KeyOf(texts_[entry]), entry});
  std::sort(keyed.begin(), keyed.end(), [this](const Keyed& a, const Keyed& b) {
    if (a.key.Tie() != b.key.Tie()) return a.key.Tie() < b.key.Tie();
    return texts_[a.entry] < texts_[b.entry];
  });
  std::vector<std::pair<const std::string*, const PeriodAddress*>> order;
  order.reserve(keyed.size());
  // The pointers lead into this object's own deques: they need it alive, and later days change the
  // figures behind them.
  for (const Keyed& k : keyed) order.emplace_back(&texts_[k.entry], &entries_[k.entry].figures);
  return order;
}

}  // namespace quorvane
