#include "platform/process.h"

namespace quorvane {

// Placeholder until the packing work lands.
std::string FindProgram(const std::string&, const std::string&) { return ""; }
int RunProgram(const std::string&, const std::vector<std::string>&) { return kProgramNotStarted; }

}  // namespace quorvane
