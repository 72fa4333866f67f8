// The cost table appended to the statistic file.
#pragma once

#include "config/cost_table.h"
#include "platform/text_file.h"

namespace quorvane {

// Writes the cost table: the sums of every tariff row.
void WriteCostReport(const CostTable& costs, TextWriter& file);

}  // namespace quorvane
