#include "config/cleanup.h"

namespace quorvane {

// Placeholder until the housekeeping work lands.
int DeleteByMask(std::string&) { return 0; }
void RunFileCleanup(MaskTable&, Console&) {}

}  // namespace quorvane
