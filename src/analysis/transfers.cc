#include "analysis/transfers.h"

namespace quorvane {

// Placeholder until the analysis work lands.
void CompleteTransferStatistics(SessionTable&, const std::string&) {}

}  // namespace quorvane
