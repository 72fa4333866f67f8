#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/process.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// A file the search may stop at: an executable regular file, so that a
// stray data file of the same name does not hide the program further on.
bool IsRunnableFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

std::string AbsoluteNormal(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return "";
  return absolute.lexically_normal().string();
}

}  // namespace

std::string FindProgram(const std::string& name, const std::string& pathVariable) {
  if (name.empty()) return "";
  if (IsRunnableFile(name)) return AbsoluteNormal(name);
  if (name.front() == '/') return "";
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = pathVariable.find(':', start);
    const std::string directory =
        pathVariable.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // An empty PATH entry names the current directory, already searched.
    if (!directory.empty()) {
      const std::string candidate = (std::filesystem::path(directory) / name).string();
      if (IsRunnableFile(candidate)) return AbsoluteNormal(candidate);
    }
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return "";
}

int RunProgram(const std::string& path, const std::vector<std::string>& argv) {
  if (path.empty()) return kProgramNotStarted;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // The child reports a failed exec through this pipe; a successful exec
  // closes it unseen, so an exit status of 127 stays the program's own.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return kProgramNotStarted;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return kProgramNotStarted;
  }
  if (child == 0) {
    ::close(report[0]);
    // The run ignores SIGPIPE for its own standard output; the archiver gets
    // the usual action.
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(path.c_str(), args.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t n = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int error = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);

  int status = 0;
  pid_t waited;
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != child || got > 0) return kProgramNotStarted;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return kProgramKilled;
}

}  // namespace quorvane
