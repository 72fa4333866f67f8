#include "housekeeping/work_dirs.h"

#include "base/format.h"
#include "platform/path.h"

namespace quorvane {
namespace {

constexpr int kLastCounter = 999;

void SetCounter(std::string& name, int counter) {
  std::string digits;
  AppendF(digits, "%3.3d", counter);
  name.replace(name.size() - 3, 3, digits);
}

}  // namespace

std::string CutOutFileName(const TimeWindow& window) {
  std::string name;
  AppendF(name, "%2.2d%2.2d%2.2d%2.2d.000", window.startHour, window.startMinute, window.endHour, window.endMinute);
  return name;
}

WorkDirs PrepareWorkDirectories(std::string& shredDir, const TimeWindow& window, CutMode cutMode, std::string& tmpDir,
                                const DirectoryLister& list) {
  if (cutMode != CutMode::kOff) {
    std::string name = CutOutFileName(window);
    if (!EnsureDirectory(shredDir)) return WorkDirs::kShredDirUnusable;
    // Only a name equal to the current candidate moves the counter on, so
    // the result depends on the order in which the entries come.
    std::vector<std::string> entries;
    int counter = 0;
    if (list(shredDir, &entries)) {
      for (const std::string& entry : entries) {
        if (entry == name && counter < kLastCounter) SetCounter(name, ++counter);
      }
    }
    shredDir = JoinPath(shredDir, name);
  }
  if (!EnsureDirectory(tmpDir)) {
    tmpDir = "./";
    return WorkDirs::kTmpDirUnusable;
  }
  return WorkDirs::kReady;
}

}  // namespace quorvane
