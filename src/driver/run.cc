#include "driver/run.h"

#include "driver/exit_status.h"

namespace quorvane {

// Placeholder until the run driver lands.
int Run(const std::vector<std::string>&, Env&) { return kExitCompleted; }

}  // namespace quorvane
