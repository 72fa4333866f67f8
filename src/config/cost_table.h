// The tariff table and the night window.
#pragma once

#include <array>
#include <cmath>
#include <limits>

#include "base/fixed_text.h"

namespace quorvane {

inline constexpr int kCostRows = 32;
inline constexpr std::size_t kCostAddressChars = 18;

struct CostEntry {
  FixedText<kCostAddressChars> address;
  float inDayPrice = 0;  // per minute
  float inNightPrice = 0;
  float outDayPrice = 0;
  float outNightPrice = 0;
  float inCost = 0;  // sums of the cost calculation
  float outCost = 0;
  float inSeconds = 0;
  float outSeconds = 0;
  float extraSeconds = 0;  // added to every priced session's duration
};

struct CostTable {
  std::array<CostEntry, kCostRows> rows{};
  int last = -1;         // index of the last filled row; -1: no tariff rows
  float nightStart = 0;  // seconds after midnight
  float nightEnd = 0;

  bool HasRows() const { return last >= 0; }
};

// A double stored into one of the 32-bit fields; a value beyond the float
// range becomes an infinity, as the hardware would round it.
inline float NarrowToFloat(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (value > kMax) return std::numeric_limits<float>::infinity();
  if (value < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace quorvane
