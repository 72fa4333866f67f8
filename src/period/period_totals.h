// The figures of a period of days, added up from its finished days: one row
// per day, the sums per address, the tariff sums and the half-hour load.
// A period is the sum of its days: each day is analysed and completed as a
// day run does it, and only its finished table comes here.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/session_table.h"
#include "base/calendar.h"
#include "base/fixed_text.h"
#include "config/cost_table.h"
#include "reports/histogram.h"
#include "reports/report_text.h"

namespace quorvane {

// One day of the period.
struct PeriodDay {
  Date date{};
  bool inLog = false;  // the log holds at least one line of this date
  int incoming = 0;    // mail sessions, handshake failures and callers apart
  int outgoing = 0;
  int failures = 0;    // "Handshake failure"
  int bbsCallers = 0;  // human callers: "Terminal Call" and BBS users
  double received = 0;
  double sent = 0;
  double busySeconds = 0;                            // the durations of all rows, as the day summary sums them
  double cost = 0;                                   // the day's tariff sums, in and out
  std::array<std::int32_t, kHistogramSlots> load{};  // busy seconds per half hour
};

// One address (or name) over the period.
struct PeriodAddress {
  double received = 0;
  double sent = 0;
  double duration = 0;
  double cpsSum = 0;  // of the sessions whose speed is above zero
  int cpsCount = 0;
  int sessions = 0;
  int crashRepeats = 0;  // rows marked as crash polls
  bool bbsUser = false;  // a BBS user's name, hidden with "+b(-s)"
  Date lastSeen{};

  double MeanCps() const { return cpsCount > 0 ? cpsSum / cpsCount : 0; }
};

// A tariff row's sums over the period.
struct PeriodTariff {
  std::string address;
  double inCost = 0;
  double outCost = 0;
  double inSeconds = 0;
  double outSeconds = 0;
};

class PeriodTotals {
 public:
  // `tariffs` gives the tariff rows' addresses in configuration order.
  explicit PeriodTotals(const CostTable& tariffs);

  // Adds one finished day: its table completed as a day run completes it
  // (timing, BBS users, speeds) and not yet folded, the tariff sums of that
  // day alone and its half-hour load. Days come in their order.
  void AddDay(const Date& date, bool inLog, const SessionTable& table, const CostTable& dayCosts,
              const HourHistogram& dayLoad);

  const std::vector<PeriodDay>& days() const { return days_; }
  const std::vector<PeriodTariff>& tariffs() const { return tariffs_; }
  // Busy seconds per half hour, summed over the days.
  const std::array<std::int64_t, kHistogramSlots>& load() const { return load_; }
  int DaysInLog() const;

  // The total rows: the days' sums, the addresses' sums (lastSeen the
  // latest day any was seen, `sessions` of every address), the tariffs'.
  PeriodDay DaysTotal() const;
  PeriodAddress AddressesTotal() const;
  PeriodTariff TariffsTotal() const;
  std::size_t AddressCount() const { return texts_.size(); }

  // The addresses in report order: names first (by their text), then
  // network addresses by zone, net, node and point as numbers.
  std::vector<std::pair<const std::string*, const PeriodAddress*>> AddressesInOrder() const;

 private:
  std::vector<PeriodDay> days_;
  // The figures of an address (`hash` that of its text), made when it is
  // first seen.
  PeriodAddress& AddressOf(std::string_view text, std::size_t hash);
  // The addresses' entries in the order of their texts, sorted once all
  // days are in.
  const std::vector<std::uint32_t>& ByText() const;

  // An address's figures with its text as the day tables hold it, which a
  // look-up compares where it reads the figures anyway.
  struct AddressEntry {
    PeriodAddress figures;
    FixedText<kAddressChars> text;
  };
  // A place of the address index: the entry's number plus one (0: free) and
  // the high half of its text's hash. The index and the entries lie apart
  // from the read's buffers, which push them out of the processor's caches
  // between two days: a look-up reads one place and the entry it finds.
  struct AddressSlot {
    std::uint32_t entry = 0;
    std::uint32_t check = 0;
  };

  std::deque<std::string> texts_;  // the addresses in the order first seen
  std::deque<AddressEntry> entries_;
  std::vector<AddressSlot> slots_;  // open addressing, a power of two, at most half full
  mutable std::vector<std::uint32_t> byText_;
  std::vector<std::size_t> hashes_;  // of the rows of the day being added
  std::vector<PeriodTariff> tariffs_;
  std::array<std::int64_t, kHistogramSlots> load_{};
};

// A sum of seconds as hours, minutes and seconds; the hours are not wrapped.
ClockTime PeriodClock(double seconds);

// The name a row of the table counts under in a day's figures.
enum class DayRowClass { kNone, kIncoming, kOutgoing, kFailure, kCaller, kOther };
DayRowClass ClassOfRow(const SessionRecord& row);

}  // namespace quorvane
