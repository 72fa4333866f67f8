// The cost table appended to the statistic file.
#pragma once

#include "config/cost_table.h"

namespace quorvane {

// Appends to the main report of the line; false when it cannot be written.
bool WriteCostReport(const CostTable& costs, int lineCode);

}  // namespace quorvane
