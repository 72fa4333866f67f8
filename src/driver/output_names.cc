/*
 * Builds the file names that depend on the line code: one helper chooses between a fixed name and
 * a numbered one, and the public functions only supply the strings.
 */
#include "driver/output_names.h"

#include "driver/options.h"

namespace quorvane {
namespace {

std::string Name(int lineCode, const char* single, const char* prefix, const char* extension) {
  if (lineCode == kSingleLineCode) return single;
  // With single-line code 10, code 12 and prefix "logdat" give "logdat2.mlx". The prefix is not
  // always the single name cut short: "conndata" goes with "condat".
  return prefix + std::to_string(lineCode - kSingleLineCode) + extension;
}

}  // namespace

std::string ConfigFileName(int lineCode) { return Name(lineCode, "quorvane.cfg", "quorva", ".cfg"); }
std::string MainReportName(int lineCode) { return Name(lineCode, "logdata.mlx", "logdat", ".mlx"); }
std::string BbsReportName(int lineCode) { return Name(lineCode, "maxdata.mlx", "maxdat", ".mlx"); }
std::string ConnectReportName(int lineCode) { return Name(lineCode, "conndata.mlx", "condat", ".mlx"); }
std::string FilesReportName(int lineCode) { return Name(lineCode, "filedata.mlx", "filedt", ".mlx"); }
std::string ScratchFileBaseName(int lineCode) { return Name(lineCode, "morlyx.tmp", "morl", ".tmp"); }

}  // namespace quorvane
