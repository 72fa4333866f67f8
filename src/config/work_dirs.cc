#include "config/work_dirs.h"

namespace quorvane {

// Placeholder until the housekeeping work lands.
int PrepareWorkDirectories(std::string&, const TimeWindow&, int, std::string&, const DirectoryLister&) {
  return kWorkDirsReady;
}

}  // namespace quorvane
