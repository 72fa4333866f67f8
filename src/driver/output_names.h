// The names of the files the program reads by a fixed name or writes, per
// line number. lineCode is the line number N plus 10; 10 is single-line mode.
#pragma once

#include <string>

#include "platform/path_rules.h"

namespace quorvane {

std::string ConfigFileName(int lineCode);       // "quorvane.cfg" / "quorva" N ".cfg"
std::string MainReportName(int lineCode);       // "logdata.mlx" / "logdat" N ".mlx"
std::string BbsReportName(int lineCode);        // "maxdata.mlx" / "maxdat" N ".mlx"
std::string ConnectReportName(int lineCode);    // "conndata.mlx" / "condat" N ".mlx"
std::string FilesReportName(int lineCode);      // "filedata.mlx" / "filedt" N ".mlx"
std::string ScratchFileBaseName(int lineCode);  // "morlyx.tmp" / "morl" N ".tmp"

}  // namespace quorvane
