#include "driver/run.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "analysis/line_filter.h"
#include "analysis/log_reader.h"
#include "analysis/phrase_sets.h"
#include "base/calendar.h"
#include "base/format.h"
#include "base/utf8_guess.h"
#include "config/config_file.h"
#include "driver/argument_warnings.h"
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
#include "platform/native_path.h"
#include "platform/open_log.h"
#include "platform/path.h"
#include "platform/system_error.h"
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
// A configuration saved in UTF-8 loses its Cyrillic phrases and names to
// CP866 without a word.
void WarnOfUtf8(TextReader& config, const std::string& name, Warnings& warnings) {
  constexpr std::size_t kLookedAt = std::size_t{64} << 10;
  if (!config.Rewind()) return;
  std::string text;
  std::string_view line;
  while (text.size() < kLookedAt && config.ReadLine(&line)) text.append(line);
  if (!LooksLikeUtf8(text)) return;
  warnings.Add(name + " looks like UTF-8 but is read as CP866; convert it: iconv -f UTF-8 -t CP866 " + name + " >" +
               name + ".new && mv " + name + ".new " + name);
}

bool ReadConfiguration(RunState& state, FileIdentity* identity) {
  TextReader config;
  if (!config.Open(ConfigFileName(state.options.lineNumber)) || !config.Identity().regular) return false;
  *identity = config.Identity();
  ReadGeneralSettings(config, state.settings, state.options);
  ReadTableSettings(config, state.settings, state.costs);
  WarnOfUtf8(config, ConfigFileName(state.options.lineNumber), state.warnings);
  return true;
}

// The configured log, else the first argument when it is longer than two
// characters, else the current directory (which never opens).
constexpr std::string_view kNoLogName = "./";

std::string LogName(const ConfigSettings& settings, const std::vector<std::string>& args) {
  if (!settings.logFile.empty()) return settings.logFile;
  if (!args.empty() && (args[0].size() > 2 || args[0] == kStandardInputName)) return args[0];
  return std::string(kNoLogName);
}

// Why the log does not open. When the packer gave up on it, the reader was
// never tried, so it asks once itself.
std::string LogOpenFailure(TextReader& log, const std::string& logName) {
  if (log.is_open()) return "a device, not a file";
  if (log.last_open_error().code == 0 && log.Open(logName)) log.Close();
  return SystemErrorText(log.last_open_error());
}

// Packs the old days of the log when PackDay asks for it. False when the
// log cannot be opened for packing.
bool PackWhenAsked(const ConfigSettings& settings, const std::string& logName, Env& env, Warnings& warnings) {
  if (settings.packDay < 2 || settings.packDay > 30) return true;
  // Packing rewrites the log in place; standard input and a compressed log
  // are no log the mailer writes on.
  if (logName == kStandardInputName) {
    warnings.Add("standard input cannot be packed: PackDay ignored");
    return true;
  }
  if (LogIsCompressed(logName)) {
    warnings.Add(logName + " is compressed and cannot be packed: PackDay ignored");
    return true;
  }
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
  files.Failed(name, scratch);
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

// What the read of the log tells that the reports will not: a window whose
// dates the log never holds, and a log in the other language.
void WarnOfTheWindow(RunState& state, const LanguageCheck& language) {
  const TimeWindow& w = state.window;
  if (state.analysis.dateLines == 0) {
    std::string dates;
    AppendF(dates, "%02d.%02d", w.day, w.month);
    if (w.crossesMidnight) AppendF(dates, " or %02d.%02d", w.nextDay, w.nextMonth);
    state.warnings.Add("the log holds no line of " + dates + ": is it the right log?");
  }
  if (!language.OtherLanguage()) return;
  if (language.own == &EnglishPhrases()) {
    state.warnings.Add("the log looks Russian: put @RUS in the configuration");
  } else {
    state.warnings.Add("the log looks English: take @RUS out of the configuration");
  }
}

// Reads the log with its progress bar into the session table.
void AnalyseLog(TextReader& log, const std::string& logName, RunState& state, WorkFiles& work, Console& console,
                ReportFiles& files) {
  LogAnalysis& analysis = state.analysis;
  analysis.table = &state.sessions;
  analysis.processes = &state.settings.processes;
  analysis.cutMode = state.options.cutMode;
  analysis.scratch = &work.scratch;
  // Prepared once: every line of the read is scanned for them.
  state.linePhrases = PrepareLinePhrases(*analysis.phrases, analysis.processes, ChosenIsa());
  analysis.linePhrases = &state.linePhrases;
  LanguageCheck language;
  language.own = analysis.phrases;
  language.other = analysis.phrases == &RussianPhrases() ? &EnglishPhrases() : &RussianPhrases();
  analysis.language = &language;

  ProgressBar progress = LogProgressBar(console, log);
  Printf(console, "\n                       Read log file:\n");
  progress.Draw();
  ReadLog(log, state.window, analysis, work.cutOpen ? &work.cutFile : nullptr, progress.next(),
          [&progress](std::int64_t position) { return progress.Advance(position); });
  analysis.language = nullptr;
  if (log.damaged()) state.warnings.Add(logName + ": the compressed log is damaged or cut off; read as far as it goes");
  log.Close();
  WarnOfTheWindow(state, language);
  if (work.scratch.is_open() && !work.scratch.Close()) files.Failed(work.scratchName, work.scratch);
  // A cut-out file that failed while the log was read is named now; it is
  // closed with the other files at the end.
  if (work.cutOpen && !work.cutFile.ok()) files.Failed(state.settings.shredDir, work.cutFile);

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
  if (work.cutOpen && !work.cutFile.Close()) files.Failed(state.settings.shredDir, work.cutFile);
  // Only a scratch file this run made is removed: whatever stood in its way
  // stays.
  if (work.scratchMade) RemoveQuietly(work.scratchName);
  work.scratchOnInterrupt.Release();

  files.FinishAll();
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
  if ((!period && !PackWhenAsked(settings, logName, env, state.warnings)) || !OpenLog(log, logName) ||
      log.Identity().device) {
    Printf(console, "Error: Unable to open InFile \n");
    // A run that named no log keeps the classic lines.
    if (logName != kNoLogName) PrintReasonLine(console, logName, LogOpenFailure(log, logName));
    return StopWithHelp(console, settings);
  }
  Printf(console, "InFile!!!: %-68s\n", ShownName(logName).c_str());

  state.today = {env.now.year, env.now.month, env.now.day};
  ParseOptions(args, state.today, &state.options, &state.window);
  WarnAboutArguments(args, !args.empty() && (args[0].size() > 2 || args[0] == kStandardInputName), state.today,
                     state.warnings);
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
  if (settings.unixReports) files.UseUnixTextReports();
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
    RunPeriod(
        state, log, console, files,
        [&files](TextWriter& scratch, const std::string& name, RemovedOnInterrupt& onInterrupt) {
          return OpenScratch(scratch, name, files, onInterrupt);
        },
        env.now.calendarText);
    state.warnings.Print(console);
    return kExitCompleted;
  }
  WorkFiles work;
  OpenWorkFiles(state, env, files, work);
  PrintSummaryLines(console, state.options);
  AnalyseLog(log, logName, state, work, console, files);
  FinishRun(state, work, console, files, env.now, inputs);
  state.warnings.Print(console);
  return kExitCompleted;
}

}  // namespace quorvane
