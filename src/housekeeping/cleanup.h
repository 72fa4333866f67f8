// Deleting files by the FilesKill masks at the end of a run.
#pragma once

#include <string>

#include "config/config_settings.h"

namespace quorvane {

class Console;

// Upper-cases the mask, deletes the matching files of its directory and
// tells whether at least one file was deleted. The directory part
// (everything up to the last "/") is listed in the case the mask had when
// called, the current directory when there is none; each entry's name is
// upper-cased for matching and deleted under its real name. Directories are
// never deleted.
bool DeleteByMask(std::string& mask);

// The deletion loop over the 32 masks with its console lines: a mask under
// three characters is passed over; a non-empty first mask frames the list
// with an empty line before and after.
void RunFileCleanup(MaskTable& filesKill, Console& console);

}  // namespace quorvane
