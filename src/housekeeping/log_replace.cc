#include "housekeeping/log_replace.h"

#include <chrono>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/directory.h"
#include "platform/file_identity.h"
#include "platform/file_replace.h"
#include "platform/native_path.h"
#include "platform/path.h"

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(2);

constexpr std::size_t kCopyBufferBytes = std::size_t{1} << 20;

// Copies the bytes of one file onto another through one buffer.
struct Copier {
  std::unique_ptr<char[]> buffer{new char[kCopyBufferBytes]};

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
      if (!to.Write(bytes.substr(0, whole))) return false;
      *at += static_cast<std::int64_t>(whole);
    }
  }

  // Follows the old log after the move until it has been quiet for a while.
  void Follow(RawFile& oldLog, std::int64_t* at, RawFile& newLog, Clock::time_point moved, const ReplaceWaits& waits) {
    Clock::time_point changed = moved;
    std::int64_t size = *at;
    for (;;) {
      if (!Copy(oldLog, at, newLog, false)) return;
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
    // A line left unfinished that long has been given up by its writer:
    // its bytes are kept as they stand.
    Copy(oldLog, at, newLog, true);
  }
};

bool MoveOver(const std::string& from, const std::string& to) { return ReplaceFileByRename(from, to); }

std::string DirectoryOf(const std::string& path) {
  const std::string parent = Cp866Name(NativePath(path).parent_path());
  return parent.empty() ? std::string(".") : parent;
}

// Puts `file`, filled up to now, in the log's place and follows the old log.
bool MoveIntoPlace(RawFile& log, const std::string& logName, RawFile& file, const std::string& path, std::int64_t* at,
                   Copier& copier, const ReplaceSteps& steps) {
  if (!copier.Copy(log, at, file, false)) return false;
  file.TakeOwnerAndMode(log);
  if (!RenamesOverOpenFiles()) {
    // There the move succeeds only while no one else holds the log, so no
    // writer is in the middle of a line: all of it comes over, and the
    // handles go before the move. Nothing is left to follow afterwards.
    if (!copier.Copy(log, at, file, true)) return false;
    log.Close();
    file.Close();
  }
  if (steps.beforeMove) steps.beforeMove();
  if (!MoveOver(path, logName)) return false;
  const Clock::time_point moved = Clock::now();
  if (steps.afterMove) steps.afterMove();
  copier.Follow(log, at, file, moved, steps.waits);
  file.Close();
  return true;
}

}  // namespace

bool ReplaceLog(RawFile& log, const std::string& logName, RawFile& newLog, const std::string& newLogPath,
                std::int64_t readEnd, const ReplaceSteps& steps) {
  if (!log.IsFileAt(logName) || log.Size() < readEnd) return false;
  Copier copier;
  std::int64_t at = readEnd;
  const std::string logDirectory = DirectoryOf(logName);
  // A rename cannot leave its file system: the copy beside the log is
  // made at once then.
  if (newLog.OnSameVolumeAs(logDirectory) && MoveIntoPlace(log, logName, newLog, newLogPath, &at, copier, steps)) {
    return true;
  }

  // The log lies beside the new log already: a copy would overwrite itself.
  // A directory that cannot be examined is taken for the same.
  const FileIdentity logPlace = IdentityOfPath(logDirectory);
  const FileIdentity newLogPlace = IdentityOfPath(DirectoryOf(newLogPath));
  if (!logPlace.known || !newLogPlace.known || SameFile(logPlace, newLogPlace)) return false;
  RawFile copy;
  std::string beside;
  std::int64_t copied = 0;
  // The log's directory may be writable by others: the copy is made new
  // under a free name there, and the log is never taken for a leftover.
  const FileSet keep(log.Identity());
  if (CreateUnderFreeName(
          JoinPath(logDirectory, kNewLogName), [&](const std::string& name) { return copy.CreateFresh(name, keep); },
          &beside) &&
      copier.Copy(newLog, &copied, copy, true) && MoveIntoPlace(log, logName, copy, beside, &at, copier, steps)) {
    newLog.Close();
    RemoveQuietly(newLogPath);
    return true;
  }
  if (copy.is_open()) {
    copy.Close();
    RemoveQuietly(beside);
  }
  return false;
}

}  // namespace quorvane
