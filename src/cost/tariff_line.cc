#include "cost/tariff_line.h"

namespace quorvane {

// Placeholder until the cost work lands.
void ReadTariffLine(std::string_view, long, CostTable&) {}
void ReadNightTime(std::string_view, long, CostTable&) {}

}  // namespace quorvane
