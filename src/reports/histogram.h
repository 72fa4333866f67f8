// The load of the line by half hours, drawn as a bar chart.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/session_table.h"
#include "platform/text_file.h"

namespace quorvane {

inline constexpr int kHistogramSlots = 48;

struct HourHistogram {
  std::array<std::int32_t, kHistogramSlots> slots{};  // busy seconds per half hour
};

void FillHourHistogram(const SessionTable& table, HourHistogram& histogram);
void DrawHourHistogram(const HourHistogram& histogram, TextWriter& file);

}  // namespace quorvane
