#include "cost/cost_calculation.h"

namespace quorvane {
namespace {

// The per-minute prices are charged to the second, with the float nearest
// to 1/60 (0.016666668).
constexpr float kPerSecond = 1.0f / 60.0f;

enum class NightMode { kNone, kOverMidnight, kInsideDay };

NightMode ChooseNightMode(float nightStart, float nightEnd) {
  if (nightStart == nightEnd) return NightMode::kNone;
  return nightStart > nightEnd ? NightMode::kOverMidnight : NightMode::kInsideDay;
}

// Over midnight both ends of the night count as night; inside one day both
// ends count as day.
bool IsNight(NightMode mode, float t, float nightStart, float nightEnd) {
  switch (mode) {
    case NightMode::kOverMidnight:
      return t >= nightStart || t <= nightEnd;
    case NightMode::kInsideDay:
      return nightStart < t && t < nightEnd;
    case NightMode::kNone:
      break;
  }
  return false;
}

float StartSecond(std::string_view startTime) { return NarrowToFloat(TimeSeconds(startTime)); }

// Sums are formed in double and stored back into their 32-bit field after
// every session, so that they round the same way on every platform.
void Charge(float charged, float price, float& cost, float& seconds) {
  cost = NarrowToFloat(static_cast<double>(cost) +
                       static_cast<double>(charged) * static_cast<double>(kPerSecond) * static_cast<double>(price));
  seconds = NarrowToFloat(static_cast<double>(seconds) + static_cast<double>(charged));
}

}  // namespace

void CalculateCost(CostTable& costs, const SessionTable& table) {
  const NightMode mode = ChooseNightMode(costs.nightStart, costs.nightEnd);
  for (int r = 0; r <= costs.last && r < kCostRows; ++r) {
    CostEntry& row = costs.rows[static_cast<std::size_t>(r)];
    for (int i = 0; i <= table.currentRow && i < kSessionRows; ++i) {
      const SessionRecord& session = table.rows[static_cast<std::size_t>(i)];
      const bool incoming = session.sessionType == SessionKind::kIncoming;
      if (!incoming && session.sessionType != SessionKind::kOutgoing) continue;
      if (!(session.address.view() == row.address.view())) continue;
      // A session is priced wholly by the time it started.
      const bool night = IsNight(mode, StartSecond(session.startTime.view()), costs.nightStart, costs.nightEnd);
      const float charged = NarrowToFloat(static_cast<double>(session.duration) + row.extraSeconds);
      if (incoming) {
        Charge(charged, night ? row.inNightPrice : row.inDayPrice, row.inCost, row.inSeconds);
      } else {
        Charge(charged, night ? row.outNightPrice : row.outDayPrice, row.outCost, row.outSeconds);
      }
    }
  }
}

}  // namespace quorvane
