#include "driver/run.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "analysis/line_filter.h"
#include "analysis/open_session.h"
#include "analysis/phrase_sets.h"
#include "base/format.h"
#include "config/config_file.h"
#include "driver/exit_status.h"
#include "driver/help.h"
#include "driver/options.h"
#include "driver/output_names.h"
#include "driver/phases.h"
#include "driver/progress.h"
#include "driver/run_state.h"
#include "driver/write_errors.h"
#include "housekeeping/cleanup.h"
#include "housekeeping/pack_log.h"
#include "housekeeping/work_dirs.h"
#include "platform/directory.h"
#include "platform/open_log.h"
#include "platform/text_file.h"
#include "platform/version.h"

namespace quorvane {
namespace {

// The log's line buffer holds 89 characters; a longer line arrives in pieces.
constexpr std::size_t kLogPieceChars = 89;

void PrintBanner(Console& console, const LocalTime& now) {
  Printf(console, "\n\nMorlyx`s Corp presents: \n");
  const std::string_view version = VersionLine();
  Printf(console, "%.*s\n", static_cast<int>(version.size()), version.data());
  Printf(console, "Sessions, traffic, load and costs of a FidoNet line\n");
  Printf(console, "Node 2:5020/1999, built for sysops who read their logs\n\n");
  Printf(console, "%s\n\n", now.calendarText.c_str());
}

// An error stop: the message is already out; the help text follows.
int StopWithHelp(Console& console, const ConfigSettings& settings) {
  ShowHelp(console, settings.pauseHelpOff);
  return kExitErrorStop;
}

void PrintCheckFailure(Console& console, OptionCheck check, const TimeWindow& window) {
  switch (check) {
    case OptionCheck::kBadDate:
      Printf(console, "\nError: Bad Day data %d %d\n", window.day, window.month);
      break;
    case OptionCheck::kBadTime:
      Printf(console, "\nError: Bad Time \n");
      break;
    case OptionCheck::kBadCrashPeriod:
      Printf(console, "\nError: Bad Crashpoll Time \n");
      break;
    case OptionCheck::kBadLineNumber:
      Printf(console, "\nError: Bad Line number \n");
      break;
    case OptionCheck::kOk:
      break;
  }
}

void PrintSummaryLines(Console& console, const RunOptions& options) {
  if (options.lineCode == kSingleLineCode) {
    Printf(console, "\n");
  } else {
    Printf(console, "\nFor Line %d:\n", options.lineCode - kSingleLineCode);
  }
  if (options.crashPeriod == 0) {
    Printf(console, "Don`t analyze crashpolers      ");
  } else {
    Printf(console, "Crashpoll Time = %dmin %dsec      ", options.crashPeriod / 60, options.crashPeriod % 60);
  }
  const bool connect = IsModeOn(options.connectMode);
  const bool files = IsModeOn(options.filesMode);
  if (!connect && !files) {
    Printf(console, "Don`t analyze Connect & Files data\n");
  } else if (connect && !files) {
    Printf(console, "Analyze Connect data: %d OutFile(s)\n", options.connectMode);
  } else if (connect && files) {
    Printf(console, "Analyze Connect & Files data: %d OutFile(s)\n", options.connectMode + options.filesMode - 1);
  } else {
    Printf(console, "Analyze Files data: %d OutFile(s)\n", options.filesMode);
  }
}

void ReadLog(TextReader& log, std::int64_t logSize, RunState& state, Console& console) {
  const TimeWindow& w = state.window;
  LogAnalysis& analysis = state.analysis;
  ProgressBar progress(console, ProgressStep(logSize));
  Printf(console, "\n                       Read log file:\n");
  progress.Draw();
  TextWriter* const cutFile = analysis.cutFile;
  bool lineEnded = true;  // the piece before ended its line
  bool lineCut = false;   // the first piece of the current line was cut out
  std::string_view piece;
  while (log.ReadPiece(kLogPieceChars, &piece)) {
    progress.Advance(log.Position());
    const bool continuation = !lineEnded;
    lineEnded = piece.back() == '\n';
    // The rest of a line longer than a piece follows its first piece into
    // the cut-out file, so no cut-out line loses its tail or swallows the
    // next; on its own such a piece is never cut out. Every piece is still
    // analysed as a line of its own.
    if (continuation && lineCut) cutFile->Write(piece);
    analysis.cutFile = continuation ? nullptr : cutFile;
    bool inWindow;
    if (!w.crossesMidnight) {
      inWindow = FilterLogLine(piece, analysis, w.day, w.month, w.startHour, w.startMinute, w.endHour, w.endMinute);
    } else {
      inWindow = FilterLogLine(piece, analysis, w.day, w.month, w.startHour, w.startMinute, 23, 59);
      inWindow |= FilterLogLine(piece, analysis, w.nextDay, w.nextMonth, 0, 0, w.endHour, w.endMinute);
    }
    if (!continuation) lineCut = inWindow && cutFile != nullptr;
  }
  analysis.cutFile = cutFile;
}

}  // namespace

int Run(const std::vector<std::string>& args, Env& env) {
  Console& console = *env.console;
  // The tables are large; they live on the heap for the whole run.
  auto statePointer = std::make_unique<RunState>();
  RunState& state = *statePointer;
  RunOptions& options = state.options;
  ConfigSettings& settings = state.settings;

  PrintBanner(console, env.now);
  const int todayDay = env.now.day;
  const int todayMonth = env.now.month;

  // The configuration is not read yet, so this help always waits for a key.
  if (PreScanArguments(args, &options)) return StopWithHelp(console, ConfigSettings{});

  {
    TextReader config;
    if (config.Open(ConfigFileName(options.lineCode))) {
      ReadGeneralSettings(config, settings, options);
      ReadTableSettings(config, settings, state.costs);
    } else {
      Printf(console, "\nWork without config?! As you want...\n");
      state.analysis.noConfig = true;
    }
  }

  state.analysis.phrases = &SelectPhraseSet(settings.language == 1);

  std::string logName = "./";
  if (!settings.logFile.empty()) {
    logName = settings.logFile;
  } else if (!args.empty() && args[0].size() > 2) {
    logName = args[0];
  }

  if (settings.packDay >= 2 && settings.packDay <= 30) {
    PackRequest request;
    request.logName = logName;
    request.packLogDir = settings.packLogDir;
    request.packDay = settings.packDay;
    request.todayText = env.now.calendarText;
    request.archiverCommand = settings.archiverCommand;
    request.archiverKind = settings.archiverKind;
    request.pathVariable = env.pathVariable;
    console.Flush();  // the archiver writes to the same standard output
    if (PackOldLog(request, console, env.runProgram) == PackResult::kLogNotOpened) {
      Printf(console, "Error: Unable to open InFile \n");
      return StopWithHelp(console, settings);
    }
  }

  TextReader log;
  if (!OpenLog(log, logName)) {
    Printf(console, "Error: Unable to open InFile \n");
    return StopWithHelp(console, settings);
  }
  Printf(console, "InFile!!!: %-68s\n", logName.c_str());
  const std::int64_t logSize = log.Size();

  TimeWindow& window = state.window;
  ParseOptions(args, todayDay, todayMonth, &options, &window);
  const OptionCheck check = ApplyDefaultsAndCheck(todayDay, todayMonth, &options, &window);
  if (check != OptionCheck::kOk) {
    PrintCheckFailure(console, check, window);
    return StopWithHelp(console, settings);
  }

  WriteErrors errors(console);
  const int dirs =
      PrepareWorkDirectories(settings.shredDir, window, options.cutMode, settings.tmpDir, env.listDirectory);
  if (dirs == kShredDirUnusable) Printf(console, "\nError: Bad ShredDir path\n");
  if (dirs == kTmpDirUnusable) Printf(console, "\nError: Bad TmpDir path\n");

  TextWriter cutFile;
  bool cutOpen = false;
  if (IsModeOn(options.cutMode) && dirs != kShredDirUnusable) {
    cutOpen = cutFile.Open(settings.shredDir, TextWriter::Mode::kAppend);
    if (!cutOpen) errors.Report(settings.shredDir);
  }

  const std::string scratchName = JoinPath(settings.tmpDir, ScratchFileBaseName(options.lineCode));
  TextWriter scratch;
  const bool scratchMade = scratch.Open(scratchName, TextWriter::Mode::kWrite);
  if (!scratchMade) errors.Report(scratchName);

  PrintSummaryLines(console, options);

  LogAnalysis& analysis = state.analysis;
  analysis.table = &state.sessions;
  analysis.processes = &settings.processes;
  analysis.cutMode = options.cutMode;
  analysis.cutFile = cutOpen ? &cutFile : nullptr;
  analysis.scratch = &scratch;

  ReadLog(log, logSize, state, console);
  log.Close();
  if (scratch.is_open() && !scratch.Close()) errors.Report(scratchName);
  // A cut-out file that failed while the log was read is named now; it is
  // closed with the other files at the end.
  if (cutOpen && !cutFile.ok()) errors.Report(settings.shredDir);

  if (state.sessions.full) Printf(console, "Warning: more than %d sessions, the rest are not counted\n", kSessionRows);

  CloseOpenSession(state.sessions, window);

  // A scratch file this run could not create may hold an earlier run's
  // transfers: then the phases read none.
  RunReportPhases(state, scratchMade ? scratchName : std::string(), console, errors);
  SignReports(state, errors);

  if (cutOpen && !cutFile.Close()) errors.Report(settings.shredDir);
  // Only a scratch file this run made is removed: whatever stood in its way
  // stays.
  if (scratchMade) RemoveQuietly(scratchName);

  RunFileCleanup(settings.filesKill, console);
  return kExitCompleted;
}

}  // namespace quorvane
