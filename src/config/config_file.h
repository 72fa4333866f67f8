// Reading the configuration file in its two passes.
#pragma once

#include "config/config_settings.h"
#include "config/cost_table.h"
#include "config/run_options.h"
#include "platform/text_file.h"

namespace quorvane {

// Pass 1, from the file's current position (its start) to its end: the
// general settings, the process slots and the String option defaults.
void ReadGeneralSettings(TextReader& file, ConfigSettings& settings, RunOptions& options);

// Pass 2, rewinding first: tariff rows, night window, masks, BBS, work and
// archiver settings.
void ReadTableSettings(TextReader& file, ConfigSettings& settings, CostTable& costs);

}  // namespace quorvane
