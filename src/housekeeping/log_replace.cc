#include "housekeeping/log_replace.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "housekeeping/log_split.h"
#include "platform/directory.h"
#include "platform/path.h"
#include "platform/text_file.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Copies the log from `*from` to its end onto the end of `target`, in the
// same pieces and text mode as the split, and moves `*from` on.
bool AppendGrowth(const std::string& logName, std::int64_t* from, const std::string& target) {
  TextReader log;
  if (!log.Open(logName)) return false;
  const std::int64_t size = log.Size();
  if (size == *from) return true;
  // Shorter than what was read: someone else has rewritten the log, and
  // putting the new log in its place would lose what they wrote.
  if (size < *from) return false;
  if (!log.Seek(*from)) return false;
  TextWriter out;
  if (!out.Open(target, TextWriter::Mode::kAppend)) return false;
  std::string_view piece;
  while (log.ReadPiece(kPackPieceChars, &piece)) {
    out.Write(piece);
    if (!out.ok()) break;
  }
  *from = log.Position();
  return out.Close();
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// The new log takes the log's place under the log's permissions, so that a
// mailer running as another user may still write to it.
bool RenameOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  const fs::perms mode = fs::status(to, ec).permissions();
  if (!ec) fs::permissions(from, mode, ec);
  fs::rename(from, to, ec);
  return !ec;
}

std::string DirectoryOf(const std::string& path) {
  const std::string parent = fs::path(path).parent_path().string();
  return parent.empty() ? std::string(".") : parent;
}

}  // namespace

bool ReplaceLog(const std::string& logName, const std::string& newLogPath, std::int64_t readEnd) {
  if (!AppendGrowth(logName, &readEnd, newLogPath)) return false;
  if (RenameOver(newLogPath, logName)) return true;

  const std::string logDirectory = DirectoryOf(logName);
  const std::string beside = JoinPath(logDirectory, kNewLogName);
  std::error_code ec;
  // The log lies beside the new log already: a copy would overwrite itself.
  if (fs::equivalent(logDirectory, DirectoryOf(newLogPath), ec) || ec) return false;
  // A log that is itself called so would be overwritten by its copy.
  if (fs::equivalent(beside, logName, ec)) return false;
  if (CopyFile(newLogPath, beside) && AppendGrowth(logName, &readEnd, beside) && RenameOver(beside, logName)) {
    RemoveQuietly(newLogPath);
    return true;
  }
  RemoveQuietly(beside);
  return false;
}

}  // namespace quorvane
