#include "platform/open_log.h"

#include <chrono>
#include <thread>

namespace quorvane {

bool OpenLog(TextReader& log, const std::string& name, std::chrono::milliseconds writerWait) {
  if (name == kStandardInputName) {
    if (!log.OpenStandardInput()) return false;
    log.TakeCompressedForm();
    return true;
  }
  for (int attempt = 0; attempt < kLogOpenAttempts; ++attempt) {
    if (log.Open(name)) {
      log.AwaitWriter(writerWait);
      log.TakeCompressedForm();
      return true;
    }
    // Only a log that the mailer holds is worth waiting for; a missing one
    // fails just as fast as before.
    if (log.last_open_busy()) std::this_thread::sleep_for(kLogBusyPause);
  }
  return false;
}

}  // namespace quorvane

namespace quorvane {

bool LogIsCompressed(const std::string& name) {
  if (name == kStandardInputName) return false;
  TextReader log(64);
  if (!log.Open(name)) return false;
  log.TakeCompressedForm();
  return log.compressed();
}

}  // namespace quorvane
