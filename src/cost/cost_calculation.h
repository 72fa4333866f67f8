// Pricing the incoming and outgoing sessions by the tariff table.
#pragma once

#include "analysis/session_table.h"
#include "cost/cost_table.h"

namespace quorvane {

void CalculateCost(CostTable& costs, const SessionTable& table);

}  // namespace quorvane
