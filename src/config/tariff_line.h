// The values of the Cost and NightTime configuration lines.
#pragma once

#include <string_view>

#include "config/cost_table.h"

namespace quorvane {

// A Cost line from `column`, just after the keyword: fills the next row.
void ReadTariffLine(std::string_view line, long column, CostTable& costs);

// A NightTime line from `column`, just after the keyword.
void ReadNightTime(std::string_view line, long column, CostTable& costs);

}  // namespace quorvane
