// The files the run reads by a fixed name or writes, per line number; the
// opening, closing and signing of the reports; and the run's account of the
// files that cannot be written. Only the run knows report names: the
// writers get an open file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/run_options.h"
#include "platform/text_file.h"

namespace quorvane {

class Console;

enum class ReportFile {
  kMain,        // "logdata.mlx" / "logdat" N ".mlx"
  kBbs,         // "maxdata.mlx" / "maxdat" N ".mlx"
  kConnect,     // "conndata.mlx" / "condat" N ".mlx"
  kFiles,       // "filedata.mlx" / "filedt" N ".mlx"
  kSessionCsv,  // "logdata.csv" / "logdat" N ".csv"
  kDayPage,     // "logdata.html" / "logdat" N ".html"
};

std::string ReportFileName(ReportFile report, int lineNumber);
std::string ConfigFileName(int lineNumber);       // "quorvane.cfg" / "quorva" N ".cfg"
std::string ScratchFileBaseName(int lineNumber);  // "morlyx.tmp" / "morl" N ".tmp"

// The maker's FidoNet node address in the signature.
inline constexpr std::string_view kMakerAddress = "2:5020/1999";

// The signature text: in multi-line mode "\nLine N" first; the BBS file's
// last line reads "BBS & " and the version line. No final line end.
std::string SignatureText(int lineNumber, bool bbsFile);

class ReportFiles {
 public:
  // `log` is the file the run reads: no output may be it, whatever its name,
  // so an output that leads to it counts as one that cannot be written.
  ReportFiles(Console& console, int lineNumber, const FileIdentity& log = {})
      : console_(console), lineNumber_(lineNumber), log_(log) {}

  std::string Name(ReportFile report) const { return ReportFileName(report, lineNumber_); }

  // Opens a report; one that does not open is named at once.
  bool Open(TextWriter& file, ReportFile report, TextWriter::Mode mode);
  // The same for a work file of the run (the cut-out file, the scratch file).
  bool OpenWorkFile(TextWriter& file, const std::string& path, TextWriter::Mode mode);
  // Closes an open report; it is named when a write or the close failed.
  void Close(TextWriter& file, ReportFile report);

  // Opens the report, lets `write` fill it and closes it, naming it when
  // any of that failed; `write` does not run on a file that did not open.
  void Write(ReportFile report, TextWriter::Mode mode, const std::function<void(TextWriter&)>& write);
  // Writes an option's table into the main report (appending) or into a
  // file of its own (truncating).
  void WriteByMode(OutputMode mode, ReportFile own, const std::function<void(TextWriter&)>& write);

  // Appends the signature; the BBS report's names the BBS too.
  void Sign(ReportFile report);

  // Prints "Error: Unable to write NAME" the first time a name fails, so a
  // report that several phases append to is named once.
  void Failed(const std::string& name);

 private:
  Console& console_;
  int lineNumber_;
  FileIdentity log_;
  std::vector<std::string> failed_;
};

}  // namespace quorvane
