#include "platform/open_log.h"

namespace quorvane {

bool OpenLog(TextReader& log, const std::string& name) {
  for (int attempt = 0; attempt < kLogOpenAttempts; ++attempt)
    if (log.Open(name)) return true;
  return false;
}

}  // namespace quorvane
