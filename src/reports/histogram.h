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

// Adds the busy seconds of every row to the half-hour slots of its time; a
// session over midnight counts up to midnight and again from 00:00.
void FillHourHistogram(const SessionTable& table, HourHistogram& histogram);
// Writes the bar chart of the slots with its percentage labels and hour axis.
void DrawHourHistogram(const HourHistogram& histogram, TextWriter& file);

}  // namespace quorvane
