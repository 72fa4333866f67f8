/*
 * Turns the configured command into an argument list, starts the archiver through the runner it is
 * handed, and judges from the archive file whether something was stored. The command is split into
 * words, the first of which gives way to the full path, and the two file names go last. The
 * archive is measured before and after the run, so the name in the argument list and the one given
 * to CallArchiver must mean the same file.
 */
#include "housekeeping/archiver_call.h"

#include <filesystem>
#include <system_error>

#include "platform/native_path.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPassedOptionWords = 3;

struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  fs::file_time_type modified{};

  bool operator==(const FileStamp&) const = default;
};

// A query that fails leaves `exists` false, so a file that cannot be measured counts as absent.
// For that reason `exists` is set last.
FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  std::error_code ec;
  const fs::path native = NativePath(path);
  if (!fs::is_regular_file(native, ec)) return stamp;
  stamp.size = fs::file_size(native, ec);
  if (ec) return stamp;
  stamp.modified = fs::last_write_time(native, ec);
  if (ec) return stamp;
  stamp.exists = true;
  return stamp;
}

}  // namespace

const char* ArchiverName(ArchiverKind kind) {
  switch (kind) {
    case ArchiverKind::kArj:
      return "ARJ";
    case ArchiverKind::kRar:
      return "RAR";
    case ArchiverKind::kZip:
      break;
  }
  return "ZIP";
}

std::string ArchiveFileName(ArchiverKind kind) {
  switch (kind) {
    case ArchiverKind::kArj:
      return "logpack.arj";
    case ArchiverKind::kRar:
      return "logpack.rar";
    case ArchiverKind::kZip:
      break;
  }
  return "logpack.zip";
}

std::vector<std::string> SplitCommandWords(const std::string& command) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < command.size()) {
    // Only a space separates words; a tab or a quote stays part of its word.
    if (command[start] == ' ') {
      ++start;
      continue;
    }
    std::size_t end = command.find(' ', start);
    if (end == std::string::npos) end = command.size();
    words.push_back(command.substr(start, end - start));
    start = end;
  }
  return words;
}

std::string PathArgument(const std::string& path) { return !path.empty() && path[0] == '-' ? "./" + path : path; }

std::vector<std::string> ArchiverArguments(const std::string& fullPath, const std::vector<std::string>& words,
                                           const std::string& archive, const std::string& cutOffFile) {
  std::vector<std::string> argv{fullPath};
  // Word 0 is the command name, which fullPath replaces. With "arj a -e -y -jm", i runs from 1 to
  // 3 and "-jm" is dropped.
  for (std::size_t i = 1; i < words.size() && i <= kPassedOptionWords; ++i) argv.push_back(words[i]);
  argv.push_back(PathArgument(archive));
  argv.push_back(PathArgument(cutOffFile));
  return argv;
}

ArchiverOutcome CallArchiver(const ProgramRunner& run, const std::string& fullPath,
                             const std::vector<std::string>& argv, const std::string& archive) {
  // Has to be taken before the run, which may overwrite the archive in place.
  const FileStamp before = StampOf(archive);
  const int status = run(fullPath, argv);
  if (status != 0) return ArchiverOutcome::kFailed;
  // A zero status alone is not trusted: an archiver that skipped the file
  // (a wrong option word, a locked archive) may still report success.
  const FileStamp after = StampOf(archive);
  if (!after.exists || after == before) return ArchiverOutcome::kFailed;
  return ArchiverOutcome::kStored;
}

}  // namespace quorvane
