// The files the run reads by a fixed name or writes, per line number; the
// opening, closing and signing of the reports; and the run's account of the
// files that cannot be written. Only the run knows report names: the
// writers get an open file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/run_options.h"
#include "platform/output_file.h"
#include "platform/text_file.h"

namespace quorvane {

class Console;

enum class ReportFile {
  kMain,         // "logdata.mlx" / "logdat" N ".mlx"
  kBbs,          // "maxdata.mlx" / "maxdat" N ".mlx"
  kConnect,      // "conndata.mlx" / "condat" N ".mlx"
  kFiles,        // "filedata.mlx" / "filedt" N ".mlx"
  kSessionCsv,   // "logdata.csv" / "logdat" N ".csv"
  kDayPage,      // "logdata.html" / "logdat" N ".html"
  kRangeReport,  // "logrange.mlx" / "logran" N ".mlx": the period report
  kRangeCsv,     // "logrange.csv" / "logran" N ".csv"
  kRangePage,    // "logrange.html" / "logran" N ".html"
};

std::string ReportFileName(ReportFile report, int lineNumber);
std::string ConfigFileName(int lineNumber);       // "quorvane.cfg" / "quorva" N ".cfg"
std::string ScratchFileBaseName(int lineNumber);  // "morlyx.tmp" / "morl" N ".tmp"

// The maker's FidoNet node address in the signature.
inline constexpr std::string_view kMakerAddress = "2:5020/1999";

// The signature text: in multi-line mode "\nLine N" first; the BBS file's
// last line reads "BBS & " and the version line. No final line end.
std::string SignatureText(int lineNumber, bool bbsFile);

// The line after an error about a file: the name again and the reason
// ("  logdata.mlx: Permission denied"), so that the error's own line stays
// as batch files know it.
void PrintReasonLine(Console& console, const std::string& name, const std::string& reason);

class ReportFiles {
 public:
  // `inputs` are the files the run reads (the log, the configuration, the
  // BBS log): no output may be one, whatever its name, so an output that
  // leads to one counts as one that cannot be written.
  ReportFiles(Console& console, int lineNumber, const FileSet& inputs = {})
      : console_(console), lineNumber_(lineNumber), inputs_(inputs) {}

  const FileSet& inputs() const { return inputs_; }

  // "ReportFormat UNIX": the text reports in UTF-8 with LF line ends.
  void UseUnixTextReports() { unixText_ = true; }

  std::string Name(ReportFile report) const { return ReportFileName(report, lineNumber_); }

  // Opens a report: a new file beside its name, which starts as a copy of
  // the report when appending. One that does not open is named at once;
  // one named before in this run is not opened again.
  bool Open(TextWriter& file, ReportFile report, TextWriter::Mode mode);
  // Opens a work file of the run that is written where it lies (the
  // cut-out file), never through a link.
  bool OpenWorkFile(TextWriter& file, const std::string& path, TextWriter::Mode mode);
  // Closes an open report and puts it in place of the old one; when a
  // write, the close or the move failed, the old one stays and the report
  // is named. A statistic file, which is signed at the end, stays open
  // here instead: the next Open that appends to it goes on writing it, and
  // Sign puts it in place, so that it is moved over the old one once, whole.
  void Close(TextWriter& file, ReportFile report);

  // Opens the report, lets `write` fill it and closes it, naming it when
  // any of that failed; `write` does not run on a file that did not open.
  void Write(ReportFile report, TextWriter::Mode mode, const std::function<void(TextWriter&)>& write);
  // Writes an option's table into the main report (appending) or into a
  // file of its own (truncating).
  void WriteByMode(OutputMode mode, ReportFile own, const std::function<void(TextWriter&)>& write);

  // Appends the signature and puts the report in place; the BBS report's
  // names the BBS too.
  void Sign(ReportFile report);
  // Puts in place the reports still kept open (none, when every statistic
  // file was signed).
  void FinishAll();
  ~ReportFiles() { FinishAll(); }

  // Prints "Error: Unable to write NAME" the first time a name fails, so a
  // report that several phases append to is named once, and on a second
  // line the name again with the reason.
  void Failed(const std::string& name, const std::string& reason);
  // The same with the reason the writer kept.
  void Failed(const std::string& name, const TextWriter& file) { Failed(name, file.FailureReason()); }
  bool HasFailed(const std::string& name) const;
  // The outputs put in place so far.
  const std::vector<FileIdentity>& written() const { return written_; }

 private:
  Console& console_;
  int lineNumber_;
  FileSet inputs_;
  void Finish(TextWriter& file, ReportFile report);

  std::map<ReportFile, PendingOutput> pending_;
  std::map<ReportFile, TextWriter> kept_;  // closed by the run, to be signed
  std::vector<std::string> failed_;
  std::vector<FileIdentity> written_;
  bool unixText_ = false;
};

}  // namespace quorvane
