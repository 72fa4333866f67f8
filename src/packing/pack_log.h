// Packing the old days of the log into an archive made by an outside archiver.
#pragma once

#include <string>

#include "config/config_settings.h"
#include "platform/process.h"

namespace quorvane {

class Console;

struct PackRequest {
  std::string logName;
  std::string packLogDir;
  int packDay = 0;
  std::string todayText;  // the 24-character calendar text
  std::string archiverCommand;
  ArchiverKind archiverKind = ArchiverKind::kZip;
  std::string pathVariable;  // PATH
};

enum class PackResult {
  kDone,          // packed, or given up with the log left whole
  kLogNotOpened,  // the caller prints the open error, the help, and stops
};

PackResult PackOldLog(const PackRequest& request, Console& console, const ProgramRunner& run);

}  // namespace quorvane
