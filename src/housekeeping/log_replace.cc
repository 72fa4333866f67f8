#include "housekeeping/log_replace.h"

#include <chrono>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/directory.h"
#include "platform/file_identity.h"
#include "platform/file_replace.h"
#include "platform/fresh_file.h"
#include "platform/interrupt_cleanup.h"
#include "platform/native_path.h"
#include "platform/path.h"
#include "platform/system_error.h"

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(2);

constexpr std::size_t kCopyBufferBytes = std::size_t{1} << 20;

// The line end the lines before `at` use: CR LF or a lone LF.
std::string_view LineEndBefore(RawFile& file, std::int64_t at) {
  char last[2] = {};
  if (at >= 2 && file.ReadAt(at - 2, last, 2) == 2 && last[0] == '\r' && last[1] == '\n') return "\r\n";
  if (at < 2) return "\r\n";
  return "\n";
}

// Whether `file` ends at a line end (or is empty).
bool EndsAtLineEnd(RawFile& file) {
  const std::int64_t size = file.Size();
  char last = '\n';
  return size <= 0 || (file.ReadAt(size - 1, &last, 1) == 1 && last == '\n');
}

// Copies the bytes of one file onto another through one buffer.
struct Copier {
  std::unique_ptr<char[]> buffer{new char[kCopyBufferBytes]};
  // After the move others append to the new log too: a copy then waits
  // this long for a line they are in the middle of.
  std::chrono::milliseconds lineEndWait{0};

  // Copies `from` from `*at` to its end onto `to`, whole lines only unless
  // `unfinishedToo`, and moves `*at` on. Each write is whole lines, so a
  // writer appending beside it cannot tear them. False on an error.
  bool Copy(RawFile& from, std::int64_t* at, RawFile& to, bool unfinishedToo) {
    for (;;) {
      const std::int64_t n = from.ReadAt(*at, buffer.get(), kCopyBufferBytes);
      if (n <= 0) return n == 0;
      const std::string_view bytes(buffer.get(), static_cast<std::size_t>(n));
      std::size_t whole = bytes.rfind('\n') + 1;  // 0 when there is no line end
      // A line longer than the buffer goes on as it comes.
      if (unfinishedToo || (whole == 0 && bytes.size() == kCopyBufferBytes)) whole = bytes.size();
      if (whole == 0) return true;
      if (!AtLineEnd(to)) return false;
      std::size_t written = 0;
      const bool ok = to.Write(bytes.substr(0, whole), &written);
      // What did land counts: the rest is what is missing.
      *at += static_cast<std::int64_t>(written);
      if (!ok) return false;
    }
  }

  // Copies what is left, an unfinished last line too, which is given its
  // line end: the next line written must not be glued onto it.
  bool CopyRest(RawFile& from, std::int64_t* at, RawFile& to) {
    const std::int64_t lineStart = *at;
    if (!Copy(from, at, to, true)) return false;
    if (*at == lineStart) return true;
    char last = '\n';
    if (from.ReadAt(*at - 1, &last, 1) != 1 || last == '\n') return true;
    return to.Write(last == '\r' ? std::string_view("\n") : LineEndBefore(from, lineStart));
  }

  // Waits until `to` ends at a line end and has not grown for a moment:
  // a mailer that writes a line in two calls is then not between them. A
  // line left unfinished past the wait is ended, so none is glued onto it.
  bool AtLineEnd(RawFile& to) {
    if (lineEndWait.count() == 0) return true;
    const Clock::time_point until = Clock::now() + lineEndWait;
    for (;;) {
      const std::int64_t size = to.Size();
      const bool ended = EndsAtLineEnd(to);
      if (Clock::now() >= until) return ended || to.Write("\r\n");
      std::this_thread::sleep_for(kPollInterval);
      if (ended && to.Size() == size) return true;
    }
  }

  // Follows the old log after the move until it has been quiet for a
  // while. False when a write failed.
  bool Follow(RawFile& oldLog, std::int64_t* at, RawFile& newLog, Clock::time_point moved, const ReplaceWaits& waits) {
    Clock::time_point changed = moved;
    std::int64_t size = *at;
    lineEndWait = waits.unfinishedLine;
    for (;;) {
      if (!Copy(oldLog, at, newLog, false)) return false;
      // With no writer left on the old file, nothing more can come.
      if (oldLog.HeldByNoOneElse()) break;
      const Clock::time_point now = Clock::now();
      const std::int64_t nowSize = oldLog.Size();
      if (nowSize != size) {
        size = nowSize;
        changed = now;
      }
      const auto quiet = size > *at ? waits.unfinishedLine : waits.quiet;
      if (now - changed >= quiet || now - moved >= waits.limit) break;
      std::this_thread::sleep_for(kPollInterval);
    }
    // A line left unfinished that long, or by a writer that is gone, has
    // been given up.
    return CopyRest(oldLog, at, newLog);
  }
};

bool MoveOver(const std::string& from, const std::string& to) { return ReplaceFileByRename(from, to); }

std::string DirectoryOf(const std::string& path) {
  const std::string parent = Cp866Name(NativePath(path).parent_path());
  return parent.empty() ? std::string(".") : parent;
}

// A second name for the old log while its last lines are copied: should a
// write fail, they are still there to be had.
std::string KeepOldLog(const std::string& logName) {
  std::string kept;
  const bool linked = CreateUnderFreeName(
      logName + ".old",
      [&](const std::string& name) {
        if (LinkFile(logName, name)) return FreshFile::kCreated;
        return IdentityOfPath(name).known ? FreshFile::kInUse : FreshFile::kRefused;
      },
      &kept);
  return linked ? kept : std::string();
}

// Puts `file`, filled up to now, in the log's place and follows the old log.
bool MoveIntoPlace(RawFile& log, const std::string& logName, RawFile& file, const std::string& path, std::int64_t* at,
                   Copier& copier, const ReplaceSteps& steps, ReplaceResult* result,
                   RemovedOnInterrupt* onInterrupt = nullptr) {
  if (!copier.Copy(log, at, file, false)) return false;
  file.TakeOwnerAndMode(log);
  if (!RenamesOverOpenFiles()) {
    // There the move succeeds only while no one else holds the log, so no
    // writer is in the middle of a line: all of it comes over, and the
    // handles go before the move. Nothing is left to follow afterwards.
    if (!copier.CopyRest(log, at, file)) return false;
    log.Close();
    file.Close();
  }
  const std::string kept = RenamesOverOpenFiles() ? KeepOldLog(logName) : std::string();
  // Until the move the second name is only a second name of the log, which
  // would keep the next run from packing it: a signal takes it away.
  RemovedOnInterrupt keptOnInterrupt;
  if (!kept.empty()) keptOnInterrupt.Reset(kept);
  if (steps.beforeMove) steps.beforeMove();
  if (onInterrupt != nullptr) onInterrupt->Release();
  if (!MoveOver(path, logName)) {
    result->reason = SystemErrorText(LastSystemError());
    if (!kept.empty()) RemoveQuietly(kept);
    return false;
  }
  keptOnInterrupt.Release();
  result->replaced = true;
  const Clock::time_point moved = Clock::now();
  if (steps.afterMove) steps.afterMove();
  if (!log.is_open()) return true;
  const bool followed = copier.Follow(log, at, file, moved, steps.waits);
  const bool closed = file.Close();
  if (followed && closed) {
    if (!kept.empty()) RemoveQuietly(kept);
    return true;
  }
  result->lateCopyFailed = true;
  result->keptOld = kept;
  result->missingFrom = *at;
  result->reason = file.error().empty() ? log.error() : file.error();
  return true;
}

}  // namespace

ReplaceResult ReplaceLog(RawFile& log, const std::string& logName, RawFile& newLog, const std::string& newLogPath,
                         std::int64_t readEnd, const ReplaceSteps& steps) {
  ReplaceResult result;
  if (!log.IsFileAt(logName) || log.Size() < readEnd) return result;
  Copier copier;
  std::int64_t at = readEnd;
  const std::string logDirectory = DirectoryOf(logName);
  // A rename cannot leave its file system: the copy beside the log is
  // made at once then.
  if (newLog.OnSameVolumeAs(logDirectory) &&
      MoveIntoPlace(log, logName, newLog, newLogPath, &at, copier, steps, &result)) {
    return result;
  }

  // The log lies beside the new log already: a copy would overwrite itself.
  // A directory that cannot be examined is taken for the same.
  const FileIdentity logPlace = IdentityOfPath(logDirectory);
  const FileIdentity newLogPlace = IdentityOfPath(DirectoryOf(newLogPath));
  if (!logPlace.known || !newLogPlace.known || SameFile(logPlace, newLogPlace)) return result;
  RawFile copy;
  std::string beside;
  std::int64_t copied = 0;
  // The log's directory may be writable by others: the copy is made new
  // under a free name there, and the log is never taken for a leftover.
  const FileSet keep(log.Identity());
  RemovedOnInterrupt besideOnInterrupt;
  if (CreateUnderFreeName(
          JoinPath(logDirectory, kNewLogName), [&](const std::string& name) { return copy.CreateFresh(name, keep); },
          &beside)) {
    besideOnInterrupt.Reset(beside);
    if (copier.Copy(newLog, &copied, copy, true) &&
        MoveIntoPlace(log, logName, copy, beside, &at, copier, steps, &result, &besideOnInterrupt)) {
      newLog.Close();
      RemoveQuietly(newLogPath);
      return result;
    }
  }
  if (copy.is_open()) {
    copy.Close();
    RemoveQuietly(beside);
  }
  return result;
}

}  // namespace quorvane
