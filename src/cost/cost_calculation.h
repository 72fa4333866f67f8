// Pricing the incoming and outgoing sessions by the tariff table.
#pragma once

#include "analysis/session_table.h"
#include "config/cost_table.h"

namespace quorvane {

// Adds every incoming and outgoing session of a tariff row's address to that
// row's cost and time sums, at the day or night price of its start time.
void CalculateCost(CostTable& costs, const SessionTable& table);

}  // namespace quorvane
