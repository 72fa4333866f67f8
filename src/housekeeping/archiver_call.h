// Starting the archiver on the cut-off file and judging its result.
#pragma once

#include <string>
#include <vector>

#include "config/config_settings.h"
#include "platform/process.h"

namespace quorvane {

// "ZIP", "ARJ" or "RAR".
const char* ArchiverName(ArchiverKind kind);

// The archive's file name in the packing directory: "logpack.zip" and so on.
std::string ArchiveFileName(ArchiverKind kind);

// The words of the archiver command, split at runs of blanks.
std::vector<std::string> SplitCommandWords(const std::string& command);

// A path as the archiver is to get it: one that begins with "-" would be
// taken for an option, so it goes as "./-...", the same file.
std::string PathArgument(const std::string& path);

// The argument list the archiver is started with: its full path, the
// second to fourth command words that are present, the archive, the
// cut-off file (both as PathArgument gives them). Words after the fourth
// are not passed.
std::vector<std::string> ArchiverArguments(const std::string& fullPath, const std::vector<std::string>& words,
                                           const std::string& archive, const std::string& cutOffFile);

// What became of the archiver.
enum class ArchiverOutcome { kStored, kFailed };

// Runs the archiver and decides whether it stored the cut-off file: it
// exited with 0 and the archive exists and is new or changed (size or
// modification time) against what lay there before.
ArchiverOutcome CallArchiver(const ProgramRunner& run, const std::string& fullPath,
                             const std::vector<std::string>& argv, const std::string& archive);

}  // namespace quorvane
