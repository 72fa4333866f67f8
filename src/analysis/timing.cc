#include "analysis/timing.h"

namespace quorvane {

// Placeholder until the analysis work lands.
void ComputeSessionTiming(SessionTable&, int, bool, bool) {}

}  // namespace quorvane
