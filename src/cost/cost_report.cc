#include "cost/cost_report.h"

namespace quorvane {

// Placeholder until the cost work lands.
bool WriteCostReport(const CostTable&, int) { return true; }

}  // namespace quorvane
