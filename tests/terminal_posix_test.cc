// The built program on a pseudo-terminal of its own: the progress bar and the
// checklist go to the terminal and not to standard output, and the help's key
// wait reads one key without echo and without Enter.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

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

// Starts the program with standard output redirected to out.txt and the
// pseudo-terminal as its controlling terminal.
Child Start(const char* arg1, const char* arg2) {
  Child child;
  child.pid = forkpty(&child.master, nullptr, nullptr, nullptr);
  if (child.pid == 0) {
    const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    setenv("LC_ALL", "C", 1);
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

int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(Terminal, ProgressAndChecklistGoToTheTerminalOnly) {
  ScopedTempDir dir;
  WriteFile("t.log", "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ\n");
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
  EXPECT_NE(std::string::npos, shown.find("\xFB"));
}

TEST(Terminal, HelpWaitsForOneKeyWithoutEchoOrEnter) {
  ScopedTempDir dir;
  Child child = Start("/?", nullptr);
  if (child.pid < 0) GTEST_SKIP() << "no pseudo-terminals here";
  // Wait until the program has switched the terminal to single keys.
  bool raw = false;
  for (int i = 0; i < kPatience * 40 && !raw; ++i) {
    termios mode{};
    raw = tcgetattr(child.master, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
    if (!raw) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(raw) << "the program never waited for a key";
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

}  // namespace
}  // namespace quorvane
