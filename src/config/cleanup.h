// Deleting files by the FilesKill masks at the end of a run.
#pragma once

#include <string>

#include "config/config_settings.h"

namespace quorvane {

class Console;

// Upper-cases the mask, deletes the matching files of its directory and
// returns 1 when at least one file was deleted, else 0.
int DeleteByMask(std::string& mask);

// The deletion loop over the 32 masks with its console lines.
void RunFileCleanup(MaskTable& filesKill, Console& console);

}  // namespace quorvane
