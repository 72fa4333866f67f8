#include "config/config_file.h"

namespace quorvane {

// Placeholder until the configuration reader lands.
void ReadGeneralSettings(TextReader&, ConfigSettings&, RunOptions&) {}
void ReadTableSettings(TextReader&, ConfigSettings&, CostTable&) {}

}  // namespace quorvane
