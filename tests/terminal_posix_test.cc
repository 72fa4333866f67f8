// The built program on a pseudo-terminal of its own: the progress bar and the
// checklist go to the terminal and not to standard output, and the help's key
// wait reads one key without echo and without Enter.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::ReadFile;
using testing::ScopedTempDir;
using testing::WriteFile;

// Seconds to wait for the child: generous for a loaded machine or a
// sanitizer build, and only spent when something is wrong.
constexpr int kPatience = 30;

// The child's terminal (master side) and its process id.
struct Child {
  int master = -1;
  pid_t pid = -1;
};

// Where the child's standard output goes.
enum class Output {
  kFile,        // out.txt
  kClosedPipe,  // a pipe whose reading end is closed, like a pager that quit
};

// Whether the child runs in the terminal's foreground process group, or in
// one of its own as a shell's background job (`quorvane log &`).
enum class Job { kForeground, kBackground };

// The status a background job's stand-in shell ends with when the program
// was stopped by the terminal instead of running on.
constexpr int kStoppedByTerminal = 98;

// In a forked child: runs the program in a process group of its own and ends
// with its status, as a shell waiting for a background job.
[[noreturn]] void RunAsBackgroundJob(const char* arg1, const char* arg2) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    execl(QUORVANE_BINARY, QUORVANE_BINARY, arg1, arg2, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (job < 0 || waitpid(job, &status, WUNTRACED) != job) _exit(127);
  if (WIFSTOPPED(status)) {
    kill(job, SIGKILL);
    waitpid(job, &status, 0);
    _exit(kStoppedByTerminal);
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// Starts the program on a pseudo-terminal of its own, its controlling
// terminal, with standard output redirected.
Child Start(const char* arg1, const char* arg2, Output output = Output::kFile, Job job = Job::kForeground) {
  Child child;
  child.pid = forkpty(&child.master, nullptr, nullptr, nullptr);
  if (child.pid == 0) {
    if (output == Output::kFile) {
      const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
    } else {
      int ends[2];
      if (pipe(ends) != 0) _exit(127);
      close(ends[0]);
      dup2(ends[1], 1);
    }
    setenv("LC_ALL", "C", 1);
    // A quit signal would otherwise leave a core file.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (job == Job::kBackground) RunAsBackgroundJob(arg1, arg2);
    execl(QUORVANE_BINARY, QUORVANE_BINARY, arg1, arg2, static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Everything the terminal shows until the child closes it or `seconds` pass.
std::string Drain(int master, int seconds) {
  std::string shown;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    shown.append(buffer, static_cast<std::size_t>(n));
  }
  return shown;
}

// The raw status of waitpid, -1 when there is none.
int WaitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

int Wait(pid_t pid) {
  const int status = WaitStatus(pid);
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Waits until the program has switched the terminal to single keys.
bool WaitsForAKey(int master) {
  for (int i = 0; i < kPatience * 40; ++i) {
    termios mode{};
    if (tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

bool EchoAndLinesOn(int master) {
  termios mode{};
  return tcgetattr(master, &mode) == 0 && (mode.c_lflag & ECHO) != 0 && (mode.c_lflag & ICANON) != 0;
}

const char kOneSession[] = "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ\n";

TEST(Terminal, ProgressAndChecklistGoToTheTerminalOnly) {
  ScopedTempDir dir;
  WriteFile("t.log", kOneSession);
  Child child = Start("t.log", "/d=15.03");
  if (child.pid < 0) GTEST_SKIP() << "no pseudo-terminals here";
  const std::string shown = Drain(child.master, kPatience);
  EXPECT_EQ(31, Wait(child.pid));
  close(child.master);
  const std::string out = ReadFile("out.txt");
  EXPECT_NE(std::string::npos, out.find("Read log file:"));
  EXPECT_EQ(std::string::npos, out.find('\xB1'));
  EXPECT_EQ(std::string::npos, out.find("Sort all data"));
  EXPECT_NE(std::string::npos, shown.find(std::string(50, '\xB1')));
  EXPECT_NE(std::string::npos, shown.find("[ ] Sort all data;"));
  EXPECT_NE(std::string::npos, shown.find('\xFB'));
}

TEST(Terminal, HelpWaitsForOneKeyWithoutEchoOrEnter) {
  ScopedTempDir dir;
  Child child = Start("/?", nullptr);
  if (child.pid < 0) GTEST_SKIP() << "no pseudo-terminals here";
  ASSERT_TRUE(WaitsForAKey(child.master)) << "the program never waited for a key";
  const std::string before = ReadFile("out.txt");
  EXPECT_NE(std::string::npos, before.find("Press any Key for more info...\n"));
  EXPECT_EQ(std::string::npos, before.find("\nPeriod - ")) << "the second half came before the key";
  ASSERT_EQ(1, write(child.master, "q", 1));
  const std::string shown = Drain(child.master, kPatience);
  EXPECT_EQ(1, Wait(child.pid));
  close(child.master);
  EXPECT_EQ(std::string::npos, shown.find('q')) << "the key was echoed";
  EXPECT_NE(std::string::npos, ReadFile("out.txt").find("line3  - "));
}

TEST(Terminal, ASignalDuringTheKeyWaitRestoresTheTerminalThenEndsTheProgram) {
  struct Case {
    int signal;
    char key;  // typed on the terminal; 0: sent with kill
  };
  for (const Case& c : {Case{SIGINT, '\x03'}, Case{SIGQUIT, '\x1C'}, Case{SIGTERM, 0}, Case{SIGHUP, 0}}) {
    SCOPED_TRACE(strsignal(c.signal));
    ScopedTempDir dir;
    Child child = Start("/?", nullptr);
    if (child.pid < 0) GTEST_SKIP() << "no pseudo-terminals here";
    ASSERT_TRUE(WaitsForAKey(child.master)) << "the program never waited for a key";
    if (c.key != 0) {
      ASSERT_EQ(1, write(child.master, &c.key, 1));
    } else {
      kill(child.pid, c.signal);
    }
    const int status = WaitStatus(child.pid);
    // Ended by the signal itself, as without the key wait: a shell shows 130
    // for SIGINT.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
    EXPECT_TRUE(EchoAndLinesOn(child.master)) << "the terminal was left without echo or lines";
    close(child.master);
  }
}

TEST(Terminal, AStopAndContinueDuringTheKeyWaitTakeTheRawModeAgain) {
  ScopedTempDir dir;
  Child child = Start("/?", nullptr);
  if (child.pid < 0) GTEST_SKIP() << "no pseudo-terminals here";
  ASSERT_TRUE(WaitsForAKey(child.master)) << "the program never waited for a key";
  // Stopped, while a shell puts the terminal back to lines and echo.
  kill(child.pid, SIGSTOP);
  int status = 0;
  ASSERT_EQ(child.pid, waitpid(child.pid, &status, WUNTRACED));
  ASSERT_TRUE(WIFSTOPPED(status));
  termios cooked{};
  ASSERT_EQ(0, tcgetattr(child.master, &cooked));
  cooked.c_lflag |= ICANON | ECHO;
  ASSERT_EQ(0, tcsetattr(child.master, TCSANOW, &cooked));
  kill(child.pid, SIGCONT);
  EXPECT_TRUE(WaitsForAKey(child.master)) << "continued without single keys";
  // A Ctrl-Z that cannot stop this process group (it has no shell) leaves
  // the wait as it was.
  kill(child.pid, SIGTSTP);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(WaitsForAKey(child.master)) << "a discarded stop left the wait without single keys";
  ASSERT_EQ(1, write(child.master, "q", 1));
  const std::string shown = Drain(child.master, kPatience);
  EXPECT_EQ(1, Wait(child.pid));
  close(child.master);
  EXPECT_EQ(std::string::npos, shown.find('q')) << "the key was echoed";
}

TEST(Terminal, AnEndingSignalDuringTheRunRemovesTheScratchFile) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    ScopedTempDir dir;
    // The log is a pipe the test holds open, so the run waits in the read.
    ASSERT_EQ(0, mkfifo("t.log", 0600));
    Child child = Start("t.log", "/d=15.03");
    if (child.pid < 0) GTEST_SKIP() << "no pseudo-terminals here";
    const int log = open("t.log", O_WRONLY);
    ASSERT_GE(log, 0);
    ASSERT_EQ(static_cast<ssize_t>(sizeof kOneSession - 1), write(log, kOneSession, sizeof kOneSession - 1));
    bool made = false;
    for (int i = 0; i < kPatience * 40 && !made; ++i) {
      made = access("morlyx.tmp", F_OK) == 0;
      if (!made) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(made) << "the run made no scratch file";
    // The run goes on to wait in the read of the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child.pid, signal);
    const int status = WaitStatus(child.pid);
    close(log);
    Drain(child.master, 1);
    close(child.master);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_NE(0, access("morlyx.tmp", F_OK)) << "the scratch file was left behind";
  }
}

// Runs `command` through the shell on a pseudo-terminal of its own, the
// program given to it as $0; what the terminal showed until it ended.
std::string RunShellOnTerminal(const std::string& command, int* status) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    setenv("LC_ALL", "C", 1);
    execl("/bin/sh", "sh", "-c", command.c_str(), QUORVANE_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return "no pty";
  std::string shown = Drain(master, kPatience);
  *status = Wait(pid);
  close(master);
  return shown;
}

TEST(Terminal, StandardInputFromAPipeGivesTheReportsOfTheFileAndABoundedBar) {
  ScopedTempDir dir;
  std::string log;
  for (int i = 0; i < 40000; ++i) {
    const std::string minute = std::to_string(10 + i / 1000 % 50);
    log += "15/03 10:" + minute + ":05 * Incoming call: CONNECT 33600/ARQ\n15/03 10:" + minute +
           ":06 2:5020/52 using Mailer 2.60 and a line long enough\n";
  }
  WriteFile("t.log", log);
  int status = -1;
  RunShellOnTerminal("exec \"$0\" t.log /d=15.03 +e >out.txt", &status);
  ASSERT_EQ(31, status);
  const std::string fromFile = ReadFile("logdata.mlx");
  const std::string csvFromFile = ReadFile("logdata.csv");

  const std::string shown = RunShellOnTerminal("cat t.log | \"$0\" - /d=15.03 +e >out.txt", &status);
  ASSERT_EQ(31, status);
  EXPECT_NE(std::string::npos, ReadFile("out.txt").find("InFile!!!: -"));
  EXPECT_TRUE(ReadFile("logdata.mlx") == fromFile) << "the report from standard input differs";
  EXPECT_TRUE(ReadFile("logdata.csv") == csvFromFile);
  const long cells = std::count(shown.begin(), shown.end(), '\xDB');
  EXPECT_GE(cells, 1);
  EXPECT_LE(cells, 50) << "the bar of a pipe ran past its width";

  // Compressed, through the pipe: known by its first bytes all the same.
  const std::string compressed = RunShellOnTerminal("gzip -c t.log | \"$0\" - /d=15.03 +e >out.txt", &status);
  ASSERT_EQ(31, status);
  EXPECT_TRUE(ReadFile("logdata.mlx") == fromFile) << "the report from compressed standard input differs";
  EXPECT_TRUE(ReadFile("logdata.csv") == csvFromFile);
  EXPECT_LE(std::count(compressed.begin(), compressed.end(), '\xDB'), 50);

  // Standard input is no log the mailer writes on: never packed.
  WriteFile("quorvane.cfg", "PackDay 7\n");
  RunShellOnTerminal("cat t.log | \"$0\" - /d=15.03 >out.txt", &status);
  EXPECT_EQ(31, status);
  const std::string out = ReadFile("out.txt");
  EXPECT_NE(std::string::npos, out.find("Warning: standard input cannot be packed: PackDay ignored\n")) << out;
  EXPECT_EQ(std::string::npos, out.find("Packing log process")) << out;
}

TEST(Terminal, ABackgroundJobNeitherWaitsForAKeyNorDraws) {
  ScopedTempDir dir;
  WriteFile("t.log", kOneSession);
  {
    Child child = Start("/?", nullptr, Output::kFile, Job::kBackground);
    if (child.pid < 0) GTEST_SKIP() << "no pseudo-terminals here";
    Drain(child.master, kPatience);
    EXPECT_EQ(1, Wait(child.pid)) << kStoppedByTerminal << " means stopped by the terminal";
    EXPECT_TRUE(EchoAndLinesOn(child.master));
    close(child.master);
    EXPECT_NE(std::string::npos, ReadFile("out.txt").find("line3  - ")) << "the help was not printed whole";
  }
  {
    Child child = Start("t.log", "/d=15.03", Output::kFile, Job::kBackground);
    const std::string shown = Drain(child.master, kPatience);
    EXPECT_EQ(31, Wait(child.pid));
    close(child.master);
    EXPECT_EQ("", shown) << "drawn over the foreground program";
    EXPECT_NE(std::string::npos, ReadFile("out.txt").find("Read log file:"));
  }
}

TEST(Terminal, AClosedPipeOnStandardOutputDoesNotCostTheReports) {
  ScopedTempDir dir;
  WriteFile("t.log", kOneSession);
  Child piped = Start("t.log", "/d=15.03", Output::kClosedPipe);
  if (piped.pid < 0) GTEST_SKIP() << "no pseudo-terminals here";
  Drain(piped.master, kPatience);
  EXPECT_EQ(31, Wait(piped.pid));
  close(piped.master);
  const std::string report = ReadFile("logdata.mlx");

  Child filed = Start("t.log", "/d=15.03");
  Drain(filed.master, kPatience);
  EXPECT_EQ(31, Wait(filed.pid));
  close(filed.master);
  EXPECT_FALSE(report.empty());
  EXPECT_TRUE(ReadFile("logdata.mlx") == report) << "the report of the piped run differs";
}

}  // namespace
}  // namespace quorvane
