#include "driver/run.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "analysis/line_filter.h"
#include "analysis/log_reader.h"
#include "analysis/phrase_sets.h"
#include "base/calendar.h"
#include "base/format.h"
#include "config/config_file.h"
#include "driver/exit_status.h"
#include "driver/help.h"
#include "driver/options.h"
#include "driver/period_run.h"
#include "driver/phases.h"
#include "driver/progress.h"
#include "driver/report_files.h"
#include "driver/run_state.h"
#include "housekeeping/cleanup.h"
#include "housekeeping/pack_log.h"
#include "housekeeping/work_dirs.h"
#include "platform/directory.h"
#include "platform/interrupt_cleanup.h"
#include "platform/open_log.h"
#include "platform/path.h"
#include "platform/text_file.h"
#include "platform/version.h"

namespace quorvane {
namespace {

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
  if (options.lineNumber == 0) {
    Printf(console, "\n");
  } else {
    Printf(console, "\nFor Line %d:\n", options.lineNumber);
  }
  if (options.crashPeriod == 0) {
    Printf(console, "Don`t analyze crashpolers      ");
  } else {
    Printf(console, "Crashpoll Time = %dmin %dsec      ", options.crashPeriod / 60, options.crashPeriod % 60);
  }
  const bool connect = options.connectMode != OutputMode::kOff;
  const bool files = options.filesMode != OutputMode::kOff;
  if (!connect && !files) {
    Printf(console, "Don`t analyze Connect & Files data\n");
  } else if (connect && !files) {
    Printf(console, "Analyze Connect data: %d OutFile(s)\n", ModeNumber(options.connectMode));
  } else if (connect && files) {
    Printf(console, "Analyze Connect & Files data: %d OutFile(s)\n",
           ModeNumber(options.connectMode) + ModeNumber(options.filesMode) - 1);
  } else {
    Printf(console, "Analyze Files data: %d OutFile(s)\n", ModeNumber(options.filesMode));
  }
}

// The configuration file of the line, in its two passes; it is one of the
// run's inputs. False when there is none: a name that leads to no plain
// file (a pipe, a device) counts as none.
bool ReadConfiguration(RunState& state, FileIdentity* identity) {
  TextReader config;
  if (!config.Open(ConfigFileName(state.options.lineNumber)) || !config.Identity().regular) return false;
  *identity = config.Identity();
  ReadGeneralSettings(config, state.settings, state.options);
  ReadTableSettings(config, state.settings, state.costs);
  return true;
}

// The configured log, else the first argument when it is longer than two
// characters, else the current directory (which never opens).
std::string LogName(const ConfigSettings& settings, const std::vector<std::string>& args) {
  if (!settings.logFile.empty()) return settings.logFile;
  if (!args.empty() && args[0].size() > 2) return args[0];
  return "./";
}

// Packs the old days of the log when PackDay asks for it. False when the
// log cannot be opened for packing.
bool PackWhenAsked(const ConfigSettings& settings, const std::string& logName, Env& env) {
  if (settings.packDay < 2 || settings.packDay > 30) return true;
  PackRequest request;
  request.logName = logName;
  request.packLogDir = settings.packLogDir;
  request.packDay = settings.packDay;
  request.todayText = env.now.calendarText;
  request.archiverCommand = settings.archiverCommand;
  request.archiverKind = settings.archiverKind;
  request.pathVariable = env.pathVariable;
  env.console->Flush();  // the archiver writes to the same standard output
  return PackOldLog(request, *env.console, env.runProgram) != PackResult::kLogNotOpened;
}

// The files the analysis writes while the log is read.
struct WorkFiles {
  TextWriter cutFile;
  bool cutOpen = false;
  std::string scratchName;
  TextWriter scratch;
  bool scratchMade = false;
  RemovedOnInterrupt scratchOnInterrupt;  // an interrupted run leaves no scratch
};

// The scratch file is made new: a TmpDir that others may write may hold a
// link or a file of theirs under its name, which is never written through,
// and an input of the run under that name stays as it is. Only the file
// made is registered for removal on an ending signal.
bool OpenScratch(TextWriter& scratch, const std::string& name, ReportFiles& files, RemovedOnInterrupt& onInterrupt) {
  if (scratch.OpenFresh(name, files.inputs()) == FreshFile::kCreated) {
    onInterrupt.Reset(name);
    return true;
  }
  files.Failed(name);
  return false;
}

void OpenWorkFiles(RunState& state, Env& env, ReportFiles& files, WorkFiles& work) {
  Console& console = *env.console;
  ConfigSettings& settings = state.settings;
  const CutMode cutMode = state.options.cutMode;
  const WorkDirs dirs =
      PrepareWorkDirectories(settings.shredDir, state.window, cutMode, settings.tmpDir, env.listDirectory);
  if (dirs == WorkDirs::kShredDirUnusable) Printf(console, "\nError: Bad ShredDir path\n");
  if (dirs == WorkDirs::kTmpDirUnusable) Printf(console, "\nError: Bad TmpDir path\n");

  if (cutMode != CutMode::kOff && dirs != WorkDirs::kShredDirUnusable)
    work.cutOpen = files.OpenWorkFile(work.cutFile, settings.shredDir, TextWriter::Mode::kAppend);
  work.scratchName = JoinPath(settings.tmpDir, ScratchFileBaseName(state.options.lineNumber));
  work.scratchMade = OpenScratch(work.scratch, work.scratchName, files, work.scratchOnInterrupt);
}

// Reads the log with its progress bar into the session table.
void AnalyseLog(TextReader& log, RunState& state, WorkFiles& work, Console& console, ReportFiles& files) {
  LogAnalysis& analysis = state.analysis;
  analysis.table = &state.sessions;
  analysis.processes = &state.settings.processes;
  analysis.cutMode = state.options.cutMode;
  analysis.scratch = &work.scratch;
  // Prepared once: every line of the read is scanned for them.
  state.linePhrases = PrepareLinePhrases(*analysis.phrases, analysis.processes, ChosenIsa());
  analysis.linePhrases = &state.linePhrases;

  ProgressBar progress(console, ProgressStep(log.Size()));
  Printf(console, "\n                       Read log file:\n");
  progress.Draw();
  ReadLog(log, state.window, analysis, work.cutOpen ? &work.cutFile : nullptr, progress.next(),
          [&progress](std::int64_t position) { return progress.Advance(position); });
  log.Close();
  if (work.scratch.is_open() && !work.scratch.Close()) files.Failed(work.scratchName);
  // A cut-out file that failed while the log was read is named now; it is
  // closed with the other files at the end.
  if (work.cutOpen && !work.cutFile.ok()) files.Failed(state.settings.shredDir);

  if (state.sessions.full) Printf(console, "Warning: more than %d sessions, the rest are not counted\n", kSessionRows);
  CloseOpenSession(state.sessions, state.window);
}

void FinishRun(RunState& state, WorkFiles& work, Console& console, ReportFiles& files, const LocalTime& now,
               KeptFiles kept) {
  // A scratch file this run could not create may hold an earlier run's
  // transfers: then the phases read none.
  ScratchRecords scratch;
  if (work.scratchMade) scratch = {work.scratchName, work.scratch.Written()};
  RunReportPhases(state, scratch, console, files);
  SignReports(state, files);
  WriteSessionCsv(state, files);
  WriteDayPage(state, now.calendarText, files);

  if (work.cutOpen) kept.push_back({work.cutFile.Identity(), "written by this run"});
  if (work.cutOpen && !work.cutFile.Close()) files.Failed(state.settings.shredDir);
  // Only a scratch file this run made is removed: whatever stood in its way
  // stays.
  if (work.scratchMade) RemoveQuietly(work.scratchName);
  work.scratchOnInterrupt.Release();

  for (const FileIdentity& report : files.written()) kept.push_back({report, "written by this run"});
  RunFileCleanup(state.settings.filesKill, console, kept);
}

}  // namespace

int Run(const std::vector<std::string>& args, Env& env) {
  Console& console = *env.console;
  // The tables are large; they live on the heap for the whole run.
  auto statePointer = std::make_unique<RunState>();
  RunState& state = *statePointer;
  const ConfigSettings& settings = state.settings;

  const RunRequest request = PreScanArguments(args, &state.options);
  if (request == RunRequest::kUsage) {
    ShowUsage(console);
    return kExitUsage;
  }
  if (request == RunRequest::kVersion) {
    const std::string_view version = VersionLine();
    Printf(console, "%.*s\n", static_cast<int>(version.size()), version.data());
    return kExitUsage;
  }
  PrintBanner(console, env.now);
  // The configuration is not read yet, so this help always waits for a key.
  if (request == RunRequest::kClassicHelp) return StopWithHelp(console, ConfigSettings{});

  FileIdentity config;
  if (!ReadConfiguration(state, &config)) {
    Printf(console, "\nWork without config?! As you want...\n");
    state.analysis.noConfig = true;
  }
  state.analysis.phrases = &SelectPhraseSet(settings.language == Language::kRussian);

  const std::string logName = LogName(settings, args);
  TextReader log;
  // A period makes reports only: its log is not packed. A device that is no
  // terminal would be read for good; a pipe ends when its writer does.
  const bool period = AsksForPeriod(args);
  if ((!period && !PackWhenAsked(settings, logName, env)) || !OpenLog(log, logName) || log.Identity().device) {
    Printf(console, "Error: Unable to open InFile \n");
    return StopWithHelp(console, settings);
  }
  Printf(console, "InFile!!!: %-68s\n", logName.c_str());

  state.today = {env.now.year, env.now.month, env.now.day};
  ParseOptions(args, state.today, &state.options, &state.window);
  if (state.options.period.asked && state.options.period.check != PeriodCheck::kOk) {
    PrintPeriodFailure(console, state.options.period);
    return StopWithHelp(console, settings);
  }
  const OptionCheck check = ApplyDefaultsAndCheck(state.today, &state.options, &state.window);
  if (check != OptionCheck::kOk) {
    PrintCheckFailure(console, check, state.window);
    return StopWithHelp(console, settings);
  }

  // No output of the run may be one of its inputs, under whatever name,
  // and no cleanup mask may delete one.
  const FileIdentity bbsLog = IdentityOfPath(settings.bbsLogFile);
  const KeptFiles inputs = {{log.Identity(), "the log"}, {config, "the configuration"}, {bbsLog, "the BBS log"}};
  FileSet inputSet;
  for (const KeptFile& input : inputs) inputSet.Add(input.file);
  ReportFiles files(console, state.options.lineNumber, inputSet);
  if (state.options.period.asked) {
    if (CutOnCommandLine(args)) {
      Printf(console, "\nError: +f and +f(-s) cut out one day: a period makes reports only\n");
      return StopWithHelp(console, settings);
    }
    // The String line's cut-out is for the nightly day run.
    state.options.cutMode = CutMode::kOff;
    PreparePeriodDirectories(state, console, env.listDirectory);
    PrintSummaryLines(console, state.options);
    PrintPeriodLine(console, state.options.period);
    RunPeriod(state, log, console, files,
              [&files](TextWriter& scratch, const std::string& name, RemovedOnInterrupt& onInterrupt) {
                return OpenScratch(scratch, name, files, onInterrupt);
              });
    return kExitCompleted;
  }
  WorkFiles work;
  OpenWorkFiles(state, env, files, work);
  PrintSummaryLines(console, state.options);
  AnalyseLog(log, state, work, console, files);
  FinishRun(state, work, console, files, env.now, inputs);
  return kExitCompleted;
}

}  // namespace quorvane
