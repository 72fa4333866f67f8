/*
 * Runs the steps that follow the reading of the log, showing each on the console as it starts and
 * ticking it when it ends. For a day run, the session table in the run state is matched, timed,
 * costed and completed in turn, while the main report stays open across several phases and is
 * closed before the summaries are appended. The phases leave their results in the state, where the
 * CSV and page writers pick them up, so those come afterwards. A period run shows similar phases
 * but does only its report writing in them.
 */
#include "driver/phases.h"

#include <string_view>

#include "analysis/timing.h"
#include "analysis/transfers.h"
#include "bbs/bbs_log.h"
#include "cost/cost_calculation.h"
#include "cost/cost_report.h"
#include "driver/progress.h"
#include "platform/console.h"
#include "platform/text_file.h"
#include "platform/version.h"
#include "reports/connect_report.h"
#include "reports/files_report.h"
#include "reports/histogram.h"
#include "reports/page/day_page.h"
#include "reports/session_csv.h"
#include "reports/session_list.h"
#include "reports/summary.h"

namespace quorvane {
namespace {

constexpr std::string_view kBbsLabel = "\r\n\r\n[ ] Analyzing BBS log (Max);";
constexpr std::string_view kCrashLabel = "[ ] Search crash;";
constexpr std::string_view kStatisticDataLabel = "[ ] Analyzing statistic data;";
constexpr std::string_view kHistogramLabel = "[ ] Make gistogram;";
constexpr std::string_view kCostLabel = "[ ] Calculate cost data;";
constexpr std::string_view kStatisticFileLabel = "[ ] Make statistic file;";
constexpr std::string_view kFilesLabel = "[ ] Make files info;";
constexpr std::string_view kConnectLabel = "[ ] Make CONNECT/mayler`s info;";
constexpr std::string_view kSortLabel = "[ ] Sort all data;";

// The work runs between the two console calls, so an exception thrown by it leaves the phase
// without its tick.
template <class Work>
void RunPhase(Console& console, std::string_view label, Work work) {
  ShowPhase(console, label);
  work();
  TickPhase(console, label);
}

// The human callers matched with the BBS log, and the BBS session list.
void MatchBbsUsers(RunState& state, ReportFiles& files) {
  const TimeWindow& window = state.window;
  // The list file is opened only when a BBS mode is set, but the matching below runs in either
  // case, because its results go into the session table that the later phases use.
  TextWriter bbsReport;
  const bool bbsOpen =
      state.options.bbsMode != BbsMode::kOff && files.Open(bbsReport, ReportFile::kBbs, TextWriter::Mode::kWrite);
  MatchBbsSessions(state.sessions, window.day, window.month, state.settings.bbsLogFile);
  // A window that crosses midnight has sessions on two dates, so the BBS log is matched for the
  // second date as well.
  if (window.crossesMidnight)
    MatchBbsSessions(state.sessions, window.nextDay, window.nextMonth, state.settings.bbsLogFile);
  if (!bbsOpen) return;
  WriteSessionList(window, state.sessions, state.options.crashPeriod, bbsReport, state.options.bbsMode,
                   ReportTarget::kBbs, &state.bbsSessionCount);
  files.Close(bbsReport, ReportFile::kBbs);
}

// The transfer speeds from the scratch file and the main session list,
// which completes the main report.
void WriteStatisticFile(RunState& state, const ScratchRecords& scratch, TextWriter* mainReport, ReportFiles& files) {
  // Done even without a main report: the summaries, the CSV and the page are made from the same
  // table.
  CompleteTransferStatistics(state.sessions, scratch, *state.analysis.phrases);
  if (mainReport == nullptr) return;
  WriteSessionList(state.window, state.sessions, state.options.crashPeriod, *mainReport, state.options.bbsMode,
                   ReportTarget::kMain, &state.bbsSessionCount);
  // Closed here because WriteSummaries opens the same report again to append to it.
  files.Close(*mainReport, ReportFile::kMain);
}

void WriteSummaries(RunState& state, ReportFiles& files) {
  const BbsMode bbsMode = state.options.bbsMode;
  // Kept in the state because WriteDayPage shows the same summary later.
  state.summary = SummariseByAddress(state.sessions);
  const AddressSummary& summary = state.summary;
  files.Write(ReportFile::kMain, TextWriter::Mode::kAppend, [&](TextWriter& file) {
    WriteAddressSummary(summary, bbsMode, ReportTarget::kMain, summary.sessionCount, file);
  });
  if (bbsMode != BbsMode::kOff) {
    files.Write(ReportFile::kBbs, TextWriter::Mode::kAppend, [&](TextWriter& file) {
      // The BBS report takes the session count kept in the state by the list writers, where the
      // main report takes the summary's own total.
      WriteAddressSummary(summary, bbsMode, ReportTarget::kBbs, state.bbsSessionCount, file);
    });
  }
  if (state.costs.HasRows()) {
    files.Write(ReportFile::kMain, TextWriter::Mode::kAppend,
                [&](TextWriter& file) { WriteCostReport(state.costs, file); });
  }
}

}  // namespace

// The order of timing, histogram, cost and transfer statistics is the one PeriodReader::Finish
// follows for each day of a period, so a change of order here has to be made there too. The
// scratch file must stay in place until the files phase is over, as both that phase and the
// statistic phase are given it.
void RunReportPhases(RunState& state, const ScratchRecords& scratch, Console& console, ReportFiles& files) {
  const RunOptions& options = state.options;
  const ConfigSettings& settings = state.settings;
  SessionTable& table = state.sessions;
  if (options.cutMode == CutMode::kCutOnly) return;

  TextWriter mainReport;
  // The writer stays open from here to WriteStatisticFile, which puts the histogram ahead of the
  // session list. If it cannot be opened, the calculations still run and only the writing through
  // it is left out.
  const bool mainOpen = files.Open(mainReport, ReportFile::kMain, TextWriter::Mode::kWrite);

  if (settings.bbsTypeMax) {
    RunPhase(console, kBbsLabel, [&] { MatchBbsUsers(state, files); });
  } else {
    // The BBS label begins with these two line breaks; without that phase they are written on
    // their own so that the next label starts in the same place.
    console.Direct("\r\n\r\n");
  }
  // The timing is computed either way; the crash period only changes which label is shown.
  RunPhase(console, options.crashPeriod > 0 ? kCrashLabel : kStatisticDataLabel, [&] {
    ComputeSessionTiming(table, options.crashPeriod, state.window.crossesMidnight, settings.crashCheckAll);
  });
  if (!options.noHistogram) {
    RunPhase(console, kHistogramLabel, [&] {
      // The histogram is filled even when there is no report to draw it in, since the day page
      // reads it from the state.
      FillHourHistogram(table, state.histogram);
      if (mainOpen) DrawHourHistogram(state.histogram, mainReport);
    });
  }
  if (state.costs.HasRows()) RunPhase(console, kCostLabel, [&] { CalculateCost(state.costs, table); });
  RunPhase(console, kStatisticFileLabel,
           [&] { WriteStatisticFile(state, scratch, mainOpen ? &mainReport : nullptr, files); });
  if (options.filesMode != OutputMode::kOff) {
    RunPhase(console, kFilesLabel, [&] {
      files.WriteByMode(options.filesMode, ReportFile::kFiles, [&](TextWriter& file) {
        WriteFilesReport(table, settings.noEchoFiles, scratch, settings.filesNoScan, file);
      });
      // The page needs the files as data, not as report text, so they are collected a second time,
      // and only when a page is asked for.
      if (options.dayPage)
        state.pageFiles = CollectFilesReport(table, settings.noEchoFiles, scratch, settings.filesNoScan);
    });
  }
  if (options.connectMode != OutputMode::kOff) {
    RunPhase(console, kConnectLabel, [&] {
      files.WriteByMode(options.connectMode, ReportFile::kConnect,
                        [&](TextWriter& file) { WriteConnectReport(table, file); });
    });
  }
  // Has to come last: it appends to reports that the earlier phases have written and closed.
  RunPhase(console, kSortLabel, [&] { WriteSummaries(state, files); });
}

void WriteSessionCsv(const RunState& state, ReportFiles& files) {
  const RunOptions& options = state.options;
  if (!options.sessionCsv || options.cutMode == CutMode::kCutOnly) return;
  std::string records;
  // The text starts with the column header, so it is written to the file as it is; the period run
  // cuts that header off for each day.
  AppendSessionCsv(state.sessions, state.window, state.today, options.bbsMode, records);
  files.Write(ReportFile::kSessionCsv, TextWriter::Mode::kWrite, [&](TextWriter& file) { file.WriteRaw(records); });
}

// Needs RunReportPhases to have filled the state. The page data mostly points into the state
// instead of copying it, so the state must stay unchanged until MakeDayPage returns.
void WriteDayPage(const RunState& state, std::string_view madeAt, ReportFiles& files) {
  const RunOptions& options = state.options;
  if (!options.dayPage || options.cutMode == CutMode::kCutOnly) return;
  DayPageData data;
  data.window = &state.window;
  data.russian = state.settings.language == Language::kRussian;
  data.lineNumber = options.lineNumber;
  data.madeAt = madeAt;
  data.version = VersionLine();
  data.sessions = &state.sessions;
  data.summary = &state.summary;
  data.bbsSessionCount = state.bbsSessionCount;
  data.histogram = options.noHistogram ? nullptr : &state.histogram;
  data.costs = &state.costs;
  // The same condition under which the files phase collects pageFiles; a null pointer tells the
  // page that there is no files data.
  data.files = options.filesMode != OutputMode::kOff ? &state.pageFiles : nullptr;
  data.connects = options.connectMode != OutputMode::kOff;
  data.bbsMode = options.bbsMode;
  data.crashColumn = options.crashPeriod != 0;
  const std::string page = MakeDayPage(data);
  files.Write(ReportFile::kDayPage, TextWriter::Mode::kWrite, [&](TextWriter& file) { file.WriteRaw(page); });
}

// Belongs after RunReportPhases, whose last phase still appends to both reports. A cut-only run
// writes no main report, so there is none to sign.
void SignReports(const RunState& state, ReportFiles& files) {
  if (state.options.cutMode != CutMode::kCutOnly) files.Sign(ReportFile::kMain);
  if (state.options.bbsMode != BbsMode::kOff) files.Sign(ReportFile::kBbs);
}

// The figures of each day were completed while the log was read, so most phases here have no work
// and only keep the console output like that of a day run.
void RunPeriodPhases(const RunState& state, Console& console, const std::function<void()>& writeDays,
                     const std::function<void()>& writeRest) {
  const RunOptions& options = state.options;
  const auto nothing = [] {};
  if (state.settings.bbsTypeMax) {
    RunPhase(console, kBbsLabel, nothing);
  } else {
    console.Direct("\r\n\r\n");
  }
  RunPhase(console, options.crashPeriod > 0 ? kCrashLabel : kStatisticDataLabel, nothing);
  if (!options.noHistogram) RunPhase(console, kHistogramLabel, nothing);
  if (state.costs.HasRows()) RunPhase(console, kCostLabel, nothing);
  // Both callbacks write to the same open report, so their order is the order of its sections:
  // title and days first, then addresses, costs and load.
  RunPhase(console, kStatisticFileLabel, writeDays);
  RunPhase(console, kSortLabel, writeRest);
}

}  // namespace quorvane
