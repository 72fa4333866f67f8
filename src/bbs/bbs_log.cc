#include "bbs/bbs_log.h"

namespace quorvane {

// Placeholder until the BBS work lands.
void MatchBbsSessions(SessionTable&, int, int, const std::string&) {}

}  // namespace quorvane
