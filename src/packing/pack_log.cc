#include "packing/pack_log.h"

namespace quorvane {

// Placeholder until the packing work lands.
PackResult PackOldLog(const PackRequest&, Console&, const ProgramRunner&) { return PackResult::kDone; }

}  // namespace quorvane
