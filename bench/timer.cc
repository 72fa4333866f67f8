// Times one command with nothing else in the timed span: the clock is read
// right before posix_spawn and right after wait4, and no shell runs between.
//
//   timer [--dir DIR] [--out FILE] [--rename FROM TO] [--repeat N] -- PROGRAM ARG...
//
// --dir     runs the command in DIR
// --out     its standard output goes to FILE (created or emptied before the
//           clock starts); otherwise to /dev/null, as its standard error
// --rename  once the command succeeded, renames FROM to TO inside the timed
//           span (the `cat LOG > COPY && mv COPY LOG` anchor)
// --repeat  runs it N times and reports the median run
//
// Prints "SECONDS PEAK_RSS_KIB STATUS CPU_SECONDS": the wall seconds of the
// (median) run, the largest peak resident set of any run, the exit status of
// the last, and the median processor time (user and system) of the runs,
// which a busy machine stretches less than the wall time.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int Usage() {
  std::fprintf(stderr, "usage: timer [--dir DIR] [--out FILE] [--rename FROM TO] [--repeat N] -- PROGRAM ARG...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const char* dir = nullptr;
  const char* out = nullptr;
  const char* renameFrom = nullptr;
  const char* renameTo = nullptr;
  int repeat = 1;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--rename" && i + 2 < argc) {
      renameFrom = argv[++i];
      renameTo = argv[++i];
    } else if (a == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else {
      return Usage();
    }
  }
  if (i >= argc) return Usage();
  if (dir != nullptr && chdir(dir) != 0) {
    std::perror(dir);
    return 2;
  }
  char** const command = argv + i;

  std::vector<double> times;
  std::vector<double> cpu;
  long peak = 0;
  int status = 0;
  for (int run = 0; run < repeat; ++run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int outFd = -1;
    if (out != nullptr) {
      outFd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (outFd < 0) {
        std::perror(out);
        return 2;
      }
      posix_spawn_file_actions_adddup2(&actions, outFd, 1);
      posix_spawn_file_actions_addclose(&actions, outFd);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    const double start = Now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, command[0], &actions, nullptr, command, environ);
    if (spawned != 0) {
      std::fprintf(stderr, "%s: %s\n", command[0], std::strerror(spawned));
      return 2;
    }
    rusage usage{};
    int wstatus = 0;
    while (wait4(pid, &wstatus, 0, &usage) < 0 && errno == EINTR) {
    }
    status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    if (renameFrom != nullptr && status == 0 && std::rename(renameFrom, renameTo) != 0) {
      std::perror(renameFrom);
      return 2;
    }
    const double end = Now();
    if (outFd >= 0) close(outFd);
    posix_spawn_file_actions_destroy(&actions);
    times.push_back(end - start);
    cpu.push_back(static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6);
    peak = std::max(peak, usage.ru_maxrss);
  }
  std::sort(times.begin(), times.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("%.6f %ld %d %.6f\n", times[times.size() / 2], peak, status, cpu[cpu.size() / 2]);
  return 0;
}
