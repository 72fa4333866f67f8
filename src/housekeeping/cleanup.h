// Deleting files by the FilesKill masks at the end of a run.
#pragma once

#include <string>
#include <vector>

#include "config/config_settings.h"
#include "platform/file_identity.h"

namespace quorvane {

class Console;

// A file that no mask may delete: an input of the run, or a file it wrote.
struct KeptFile {
  FileIdentity file;
  const char* why;  // "the log", "written by this run", ...
};
using KeptFiles = std::vector<KeptFile>;

// Upper-cases the mask, deletes the matching files of its directory and
// tells whether at least one file was deleted. The directory part
// (everything up to the last "/") is listed in the case the mask had when
// called, the current directory when there is none; each entry's name is
// upper-cased for matching and deleted under its real name. Directories are
// never deleted, nor a file of `kept`: its console line ("Not deleted:
// NAME (why)") goes to `skipped`.
bool DeleteByMask(std::string& mask, const KeptFiles& kept = {}, std::vector<std::string>* skipped = nullptr);

// The deletion loop over the 32 masks with its console lines: a mask under
// three characters is passed over; a non-empty first mask frames the list
// with an empty line before and after. A mask whose configuration line was
// too long is not applied and says so in its place; the files of `kept`
// that a mask matches are named before its line.
void RunFileCleanup(MaskTable& filesKill, Console& console, const KeptFiles& kept = {});

}  // namespace quorvane
