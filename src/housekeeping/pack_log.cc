#include "housekeeping/pack_log.h"

#include <filesystem>
#include <system_error>
#include <thread>

#include "base/format.h"
#include "housekeeping/archiver_call.h"
#include "housekeeping/cutoff_date.h"
#include "housekeeping/log_replace.h"
#include "housekeeping/log_split.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/file_replace.h"
#include "platform/interrupt_cleanup.h"
#include "platform/native_path.h"
#include "platform/open_log.h"
#include "platform/path.h"
#include "platform/raw_file.h"
#include "platform/system_error.h"
#include "platform/text_file.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestPackLogDir = 768;

// The file a log given as a symbolic link names: the mailer writes there,
// so that file is packed and the link stays as it is.
std::string LinkTarget(const std::string& logName) {
  std::error_code ec;
  if (!fs::is_symlink(NativePath(logName), ec)) return logName;
  const fs::path target = fs::canonical(NativePath(logName), ec);
  return ec ? logName : Cp866Name(target);
}

// The new log is in place, but lines written to the old file at the last
// moment could not all be copied onto it.
void PrintLateLinesFailure(Console& console, const std::string& logName, const ReplaceResult& result) {
  Printf(console, "Error: Unable to copy the last lines of the old log onto %s (%s)!!!\n", logName.c_str(),
         result.reason.empty() ? "write failed" : result.reason.c_str());
  if (result.keptOld.empty()) {
    Printf(console, "Lines written to the old log from byte %lld on are lost\n",
           static_cast<long long>(result.missingFrom));
  } else {
    Printf(console, "The old log is kept as %s: its bytes from %lld on belong at the end of %s\n",
           result.keptOld.c_str(), static_cast<long long>(result.missingFrom), logName.c_str());
  }
}

enum class LockOutcome { kLocked, kNotOpened, kHeld };

constexpr auto kLockPoll = std::chrono::milliseconds(100);

// Opens the log twice (as text to judge it, as bytes to copy it) and locks
// it, waiting up to `wait` for another run that holds it. The other run
// replaces the log before it lets go, so a lock won on a file that no
// longer has the name is given up and the new log opened.
LockOutcome OpenAndLock(TextReader& log, RawFile& logBytes, const std::string& logName,
                        std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (!OpenLog(log, logName) || !logBytes.Open(logName, RawFile::Mode::kRead)) return LockOutcome::kNotOpened;
    if (logBytes.TryLock() && logBytes.IsFileAt(logName)) return LockOutcome::kLocked;
    log.Close();
    logBytes.Close();
    if (std::chrono::steady_clock::now() >= deadline) return LockOutcome::kHeld;
    std::this_thread::sleep_for(kLockPoll);
  }
}

}  // namespace

PackResult PackOldLog(const PackRequest& request, Console& console, const ProgramRunner& run) {
  if (request.packLogDir.size() > kLongestPackLogDir) {
    Printf(console, "\nToo long PATH in PackLog, packing stopped!!!\n");
    return PackResult::kDone;
  }
  const PackToday today = ParseCalendarText(request.todayText);
  const Date todayDate{today.year, today.month, today.day};
  const Date cutOff = CutOffDate(todayDate, request.packDay);
  // A failure here shows up as the cut-off file that cannot be created.
  EnsureDirectory(request.packLogDir);

  const std::string logName = LinkTarget(request.logName);
  // A pipe or device has no old days to cut off and no place to put the
  // rest: the analysis reads it as it comes.
  const FileIdentity named = IdentityOfPath(logName);
  if (named.known && !named.regular) {
    Printf(console, "Log is not a plain file, not packed!!!\n");
    return PackResult::kDone;
  }
  TextReader log;
  // Held from the split to the replacement: the replacement follows this
  // very file, also after it has been renamed over.
  RawFile logBytes;
  switch (OpenAndLock(log, logBytes, logName, request.lockWait)) {
    case LockOutcome::kLocked:
      break;
    case LockOutcome::kNotOpened:
      return PackResult::kLogNotOpened;
    case LockOutcome::kHeld:
      Printf(console, "Log is packed by another run, not packed now!!!\n");
      return PackResult::kDone;
  }
  // The mailer may write under another name: that name would keep the old
  // file, and the new log would be the mailer's no more.
  if (logBytes.Identity().names > 1) {
    Printf(console, "Log has other names (hard links), not packed!!!\n");
    return PackResult::kDone;
  }
  Printf(console, "Packing log process...\n");

  LogSplit split;
  RawFile newLog;
  switch (SplitLog(log, logBytes, cutOff, todayDate, request.packLogDir, today.year2, kNewLogName, newLog, &split)) {
    case SplitResult::kSplit:
      break;
    case SplitResult::kNothingToPack:
      Printf(console, "Nothing to pack...\n\n");
      return PackResult::kDone;
    case SplitResult::kCannotCreate:
      Printf(console, "\nError: Unable to open temporary file... Packing stopped!!!\n\n");
      return PackResult::kDone;
    case SplitResult::kWriteFailed:
      Printf(console, "\nError: Unable to write temporary file... Packing stopped!!!\n\n");
      return PackResult::kDone;
  }
  log.Close();
  // An ending signal before the new log is in place leaves the log as it
  // was and takes the two temporary files with it.
  RemovedOnInterrupt newLogOnInterrupt(split.newLogPath);
  RemovedOnInterrupt cutOffOnInterrupt(split.cutOffPath);

  const std::string cutOffText = DateText(cutOff);
  Printf(console, "! Pack you log from %s to %s with", split.firstDate.c_str(), cutOffText.c_str());
  Printf(console, " %s.\n", ArchiverName(request.archiverKind));

  const std::vector<std::string> words = SplitCommandWords(request.archiverCommand);
  const std::string fullPath = words.empty() ? std::string() : FindProgram(words[0], request.pathVariable);
  if (fullPath.empty()) {
    Printf(console, "Packer not found\n");
    return PackResult::kDone;
  }
  // Checked before the archiver stores anything: a log that stayed as it
  // was while its old days went into the archive would be stored again.
  if (!CanReplaceFile(logName)) {
    const std::string reason = SystemErrorText(LastSystemError());
    Printf(console, "Error: Unable to replace log, it is left unchanged!!!\n");
    if (!reason.empty()) Printf(console, "  %s: %s\n", logName.c_str(), reason.c_str());
    return PackResult::kDone;
  }
  const std::string archive = JoinPath(request.packLogDir, ArchiveFileName(request.archiverKind));
  // The archiver writes to the same standard output: ours must come first.
  console.Flush();
  const std::vector<std::string> argv = ArchiverArguments(fullPath, words, archive, split.cutOffPath);
  if (CallArchiver(run, fullPath, argv, archive) != ArchiverOutcome::kStored) {
    Printf(console, "Packer failed, log left unchanged!!!\n");
    return PackResult::kDone;
  }
  // The archive holds the old days now, so the cut-off file goes in any
  // case: while the replacement waits for the old log's last writers, or
  // after a replacement that failed.
  ReplaceSteps steps;
  steps.waits = request.replaceWaits;
  // From the move on the new log is the log.
  steps.beforeMove = [&] { newLogOnInterrupt.Release(); };
  steps.afterMove = [&] { RemoveQuietly(split.cutOffPath); };
  const ReplaceResult result = ReplaceLog(logBytes, logName, newLog, split.newLogPath, split.readEnd, steps);
  RemoveQuietly(split.cutOffPath);
  if (!result.replaced) {
    Printf(console, "Error: Unable to replace log, it is left unchanged!!!\n");
    // Why the move was refused (on Windows after three seconds of tries).
    if (!result.reason.empty()) Printf(console, "  %s: %s\n", logName.c_str(), result.reason.c_str());
  }
  if (result.lateCopyFailed) PrintLateLinesFailure(console, logName, result);
  return PackResult::kDone;
}

}  // namespace quorvane
