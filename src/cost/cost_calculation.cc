#include "cost/cost_calculation.h"

namespace quorvane {

// Placeholder until the cost work lands.
void CalculateCost(CostTable&, const SessionTable&) {}

}  // namespace quorvane
