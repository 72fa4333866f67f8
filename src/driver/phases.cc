#include "driver/phases.h"

#include <string_view>

#include "analysis/timing.h"
#include "analysis/transfers.h"
#include "bbs/bbs_log.h"
#include "cost/cost_calculation.h"
#include "cost/cost_report.h"
#include "driver/options.h"
#include "driver/output_names.h"
#include "driver/progress.h"
#include "driver/signature.h"
#include "platform/console.h"
#include "platform/text_file.h"
#include "reports/connect_report.h"
#include "reports/files_report.h"
#include "reports/histogram.h"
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

// The report a mode-1 option appends to, or the file of its own of mode 2.
const std::string& TargetName(int mode, const std::string& mainName, const std::string& ownName) {
  return mode == 2 ? ownName : mainName;
}

}  // namespace

void RunReportPhases(RunState& state, const std::string& scratchName, Console& console, WriteErrors& errors) {
  const RunOptions& options = state.options;
  const TimeWindow& window = state.window;
  const ConfigSettings& settings = state.settings;
  SessionTable& table = state.sessions;
  if (options.cutMode == 2) return;

  const std::string mainName = MainReportName(options.lineCode);
  TextWriter mainReport;
  const bool mainOpen = mainReport.Open(mainName, TextWriter::Mode::kWrite);
  if (!mainOpen) errors.Report(mainName);

  if (settings.bbsTypeMax) {
    ShowPhase(console, kBbsLabel);
    const std::string bbsName = BbsReportName(options.lineCode);
    TextWriter bbsReport;
    bool bbsOpen = false;
    if (IsModeOn(options.bbsMode)) {
      bbsOpen = bbsReport.Open(bbsName, TextWriter::Mode::kWrite);
      if (!bbsOpen) errors.Report(bbsName);
    }
    MatchBbsSessions(table, window.day, window.month, settings.bbsLogFile);
    if (window.crossesMidnight) MatchBbsSessions(table, window.nextDay, window.nextMonth, settings.bbsLogFile);
    if (bbsOpen) {
      errors.Check(WriteSessionList(window, table, options.crashPeriod, bbsReport, options.bbsMode, ReportTarget::kBbs,
                                    &state.bbsSessionCount),
                   bbsName);
    }
    TickPhase(console, kBbsLabel);
  } else {
    console.Direct("\r\n\r\n");
  }

  const std::string_view timingLabel = options.crashPeriod > 0 ? kCrashLabel : kStatisticDataLabel;
  ShowPhase(console, timingLabel);
  ComputeSessionTiming(table, options.crashPeriod, window.crossesMidnight, settings.crashCheckAll);
  TickPhase(console, timingLabel);

  if (!options.noHistogram) {
    ShowPhase(console, kHistogramLabel);
    FillHourHistogram(table, state.histogram);
    if (mainOpen) DrawHourHistogram(state.histogram, mainReport);
    TickPhase(console, kHistogramLabel);
  }

  if (state.costs.HasRows()) {
    ShowPhase(console, kCostLabel);
    CalculateCost(state.costs, table);
    TickPhase(console, kCostLabel);
  }

  ShowPhase(console, kStatisticFileLabel);
  CompleteTransferStatistics(table, scratchName, *state.analysis.phrases);
  if (mainOpen) {
    errors.Check(WriteSessionList(window, table, options.crashPeriod, mainReport, options.bbsMode, ReportTarget::kMain,
                                  &state.bbsSessionCount),
                 mainName);
  }
  // The list closes the report; make sure it is closed even when it did not run.
  if (mainReport.is_open() && !mainReport.Close()) errors.Report(mainName);
  TickPhase(console, kStatisticFileLabel);

  if (IsModeOn(options.filesMode)) {
    ShowPhase(console, kFilesLabel);
    errors.Check(WriteFilesReport(table, options.filesMode, options.lineCode, settings.noEchoFiles, scratchName,
                                  settings.filesNoScan),
                 TargetName(options.filesMode, mainName, FilesReportName(options.lineCode)));
    TickPhase(console, kFilesLabel);
  }

  if (IsModeOn(options.connectMode)) {
    ShowPhase(console, kConnectLabel);
    errors.Check(WriteConnectReport(table, options.connectMode, options.lineCode),
                 TargetName(options.connectMode, mainName, ConnectReportName(options.lineCode)));
    TickPhase(console, kConnectLabel);
  }

  ShowPhase(console, kSortLabel);
  MergeAndSortSessions(table, &state.summarySessionCount);
  errors.Check(
      WriteAddressSummary(table, options.lineCode, options.bbsMode, ReportTarget::kMain, state.summarySessionCount),
      mainName);
  if (IsModeOn(options.bbsMode)) {
    errors.Check(
        WriteAddressSummary(table, options.lineCode, options.bbsMode, ReportTarget::kBbs, state.bbsSessionCount),
        BbsReportName(options.lineCode));
  }
  if (state.costs.HasRows()) errors.Check(WriteCostReport(state.costs, options.lineCode), mainName);
  TickPhase(console, kSortLabel);
}

void SignReports(const RunState& state, WriteErrors& errors) {
  const int lineCode = state.options.lineCode;
  if (state.options.cutMode != 2) {
    const std::string name = MainReportName(lineCode);
    errors.Check(AppendSignature(name, lineCode, false), name);
  }
  if (IsModeOn(state.options.bbsMode)) {
    const std::string name = BbsReportName(lineCode);
    errors.Check(AppendSignature(name, lineCode, true), name);
  }
}

}  // namespace quorvane
