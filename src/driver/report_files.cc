/*
 * Turns a report and a line number into a file name and carries each report from opening to its
 * place on disk. Open starts a new output through BeginOutput, the caller writes, and Close either
 * finishes it or, for a signed report, parks the writer in kept_, where the next appending Open
 * finds it again. Sign adds the closing text and finishes the file; FinishAll does the same
 * without a signature for what is still parked. Failures are remembered by name in failed_, which
 * bars a later new output under that name.
 */
#include "driver/report_files.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "platform/console.h"
#include "platform/native_path.h"
#include "platform/output_file.h"
#include "platform/version.h"

namespace quorvane {
namespace {

// Line number 0 stands for single-line mode and takes the whole fixed name; 3 with "logdat" and
// ".mlx" gives "logdat3.mlx". The number is neither padded nor checked here.
std::string Name(int lineNumber, const char* single, const char* prefix, const char* extension) {
  if (lineNumber == 0) return single;
  return prefix + std::to_string(lineNumber) + extension;
}

// The reports in box-drawing tables; the CSV and the page are UTF-8 anyway.
bool IsTextReport(ReportFile report) {
  switch (report) {
    case ReportFile::kMain:
    case ReportFile::kBbs:
    case ReportFile::kConnect:
    case ReportFile::kFiles:
    case ReportFile::kRangeReport:
      return true;
    case ReportFile::kSessionCsv:
    case ReportFile::kDayPage:
    case ReportFile::kRangeCsv:
    case ReportFile::kRangePage:
      return false;
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new report is not sorted here.
  return false;
}

// The statistic files, which end with the signature: each part a phase
// adds goes into the one new file, put in place once the file is signed.
bool IsSigned(ReportFile report) {
  return report == ReportFile::kMain || report == ReportFile::kBbs || report == ReportFile::kRangeReport;
}

}  // namespace

std::string ReportFileName(ReportFile report, int lineNumber) {
  switch (report) {
    case ReportFile::kMain:
      return Name(lineNumber, "logdata.mlx", "logdat", ".mlx");
    case ReportFile::kBbs:
      return Name(lineNumber, "maxdata.mlx", "maxdat", ".mlx");
    case ReportFile::kConnect:
      return Name(lineNumber, "conndata.mlx", "condat", ".mlx");
    case ReportFile::kFiles:
      return Name(lineNumber, "filedata.mlx", "filedt", ".mlx");
    case ReportFile::kSessionCsv:
      return Name(lineNumber, "logdata.csv", "logdat", ".csv");
    case ReportFile::kDayPage:
      return Name(lineNumber, "logdata.html", "logdat", ".html");
    case ReportFile::kRangeReport:
      return Name(lineNumber, "logrange.mlx", "logran", ".mlx");
    case ReportFile::kRangeCsv:
      return Name(lineNumber, "logrange.csv", "logran", ".csv");
    case ReportFile::kRangePage:
      return Name(lineNumber, "logrange.html", "logran", ".html");
  }
  return {};
}

std::string ConfigFileName(int lineNumber) { return Name(lineNumber, "quorvane.cfg", "quorva", ".cfg"); }
std::string ScratchFileBaseName(int lineNumber) { return Name(lineNumber, "morlyx.tmp", "morl", ".tmp"); }

std::string SignatureText(int lineNumber, bool bbsFile) {
  std::string text;
  // The text starts with a line end, so after a report that ended its own last line a blank line
  // stands before the signature.
  if (lineNumber != 0) AppendF(text, "\nLine %d", lineNumber);
  text += "\nMaking you log`s with Quorvane & Morlyx`s Corp from ";
  text += kMakerAddress;
  text += bbsFile ? "!!!!\nBBS & " : "!!!!\n";
  text += VersionLine();
  return text;
}

void PrintReasonLine(Console& console, const std::string& name, const std::string& reason) {
  Printf(console, "  %s: %s\n", ShownName(name).c_str(), reason.empty() ? "the system gave no reason" : reason.c_str());
}

bool ReportFiles::Open(TextWriter& file, ReportFile report, TextWriter::Mode mode) {
  const auto kept = kept_.find(report);
  if (kept != kept_.end()) {
    TextWriter earlier = std::move(kept->second);
    // The entry goes before the writer is used again, so that a later Close can park it anew.
    kept_.erase(kept);
    if (mode == TextWriter::Mode::kAppend) {
      file = std::move(earlier);
      return true;
    }
    // Writing anew does not discard the parked file: it is put in place first, and the new output
    // then starts. If that fails, the name is in failed_ and the check below stops the new one.
    Finish(earlier, report);
  }
  const std::string name = Name(report);
  // Once named, a report is not made again from what it held before this
  // run: that would be the last run's report with this run's end.
  if (HasFailed(name)) return false;
  if (BeginOutput(file, name, mode == TextWriter::Mode::kAppend, inputs_, &pending_[report])) {
    // A parked writer returns above without passing here, so UseUnixTextReports must be called
    // before the first Open.
    if (unixText_ && IsTextReport(report)) file.WriteUtf8Lines();
    return true;
  }
  Failed(name, pending_[report].reason);
  return false;
}

bool ReportFiles::OpenWorkFile(TextWriter& file, const std::string& path, TextWriter::Mode mode) {
  if (file.Open(path, mode, inputs_)) return true;
  Failed(path, file);
  return false;
}

void ReportFiles::Close(TextWriter& file, ReportFile report) {
  // An empty temporary name means that no output is under way, so there is nothing to park or
  // move.
  if (pending_[report].temporary.empty()) return;
  // A failed write is named at once, as for any report.
  if (IsSigned(report) && file.Flush()) {
    // From here the map owns the open file and the caller's writer is moved from. A failed flush
    // does not get here but goes to Finish.
    kept_.insert_or_assign(report, std::move(file));
    return;
  }
  Finish(file, report);
}

void ReportFiles::Finish(TextWriter& file, ReportFile report) {
  PendingOutput& pending = pending_[report];
  if (pending.temporary.empty()) return;
  if (!FinishOutput(file, &pending)) {
    Failed(Name(report), pending.reason);
    return;
  }
  // Taken after the move, when the target name leads to the new file; before it, the identity
  // would be that of the old report. The run's cleanup uses these identities to spare its own
  // output.
  written_.push_back(IdentityOfPath(pending.target));
}

void ReportFiles::Write(ReportFile report, TextWriter::Mode mode, const std::function<void(TextWriter&)>& write) {
  TextWriter file;
  if (!Open(file, report, mode)) return;
  write(file);
  Close(file, report);
}

// A mode other than kOwnFile goes into the main report, kOff included, so the caller has to decide
// beforehand whether to write at all.
void ReportFiles::WriteByMode(OutputMode mode, ReportFile own, const std::function<void(TextWriter&)>& write) {
  if (mode == OutputMode::kOwnFile) {
    Write(own, TextWriter::Mode::kWrite, write);
  } else {
    Write(ReportFile::kMain, TextWriter::Mode::kAppend, write);
  }
}

void ReportFiles::Sign(ReportFile report) {
  TextWriter file;
  if (!Open(file, report, TextWriter::Mode::kAppend)) return;
  file.Write(SignatureText(lineNumber_, report == ReportFile::kBbs));
  // Finish and not Close, which would park a signed report again instead of putting it in place.
  Finish(file, report);
}

void ReportFiles::FinishAll() {
  while (!kept_.empty()) {
    TextWriter file = std::move(kept_.begin()->second);
    // Copied, since the erase below destroys the map's key. Erasing before Finish lets the loop
    // end even when a report fails, and makes a second call, such as the destructor's, do nothing.
    const ReportFile report = kept_.begin()->first;
    kept_.erase(kept_.begin());
    Finish(file, report);
  }
}

bool ReportFiles::HasFailed(const std::string& name) const {
  return std::find(failed_.begin(), failed_.end(), name) != failed_.end();
}

void ReportFiles::Failed(const std::string& name, const std::string& reason) {
  // Compared by exact name and not by report, so work files such as the scratch file are also
  // named once.
  if (HasFailed(name)) return;
  failed_.push_back(name);
  Printf(console_, "Error: Unable to write %s\n", ShownName(name).c_str());
  PrintReasonLine(console_, name, reason);
}

}  // namespace quorvane
