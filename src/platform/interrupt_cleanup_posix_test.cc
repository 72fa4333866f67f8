#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/interrupt_cleanup.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// In a child: registers kept.tmp and dropped.tmp, lets dropped.tmp go, and
// ends by the signal.
int StatusOfChildEndedBy(int signal, bool ignored) {
  const pid_t child = fork();
  if (child == 0) {
    if (ignored) ::signal(signal, SIG_IGN);
    RemoveOnInterrupt("kept.tmp");
    KeepOnInterrupt(RemoveOnInterrupt("dropped.tmp"));
    ::raise(signal);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(InterruptCleanup, AnEndingSignalRemovesTheRegisteredFilesAndEndsTheProgram) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    testing::ScopedTempDir dir;
    testing::WriteFile("kept.tmp", "x");
    testing::WriteFile("dropped.tmp", "x");
    const int status = StatusOfChildEndedBy(signal, false);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_FALSE(testing::FileExists("kept.tmp"));
    EXPECT_TRUE(testing::FileExists("dropped.tmp"));
  }
  // An ignored signal (nohup) stays ignored, and the files stay.
  testing::ScopedTempDir dir;
  testing::WriteFile("kept.tmp", "x");
  const int status = StatusOfChildEndedBy(SIGHUP, true);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(testing::FileExists("kept.tmp"));
}

}  // namespace
}  // namespace quorvane
