/*
 * Forks and executes the program with its standard output on a pipe, which the parent reads to the
 * end before it collects the exit status. Waiting first could hang, because a child that fills the
 * pipe blocks until someone reads.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/run_binary.h"

namespace quorvane::testing {

BinaryResult RunBinary(const std::vector<std::string>& args, const std::string& locale) {
  BinaryResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  const pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    // A new session has no controlling terminal: the key wait cannot block.
    setsid();
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    setenv("LC_ALL", locale.c_str(), 1);
    std::vector<char*> argv;
    std::string program = QUORVANE_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails, so the caller sees status 127.
    _exit(127);
  }
  // While the parent holds this write end open, read never reports end of file.
  close(pipeFds[1]);
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.out.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace quorvane::testing
