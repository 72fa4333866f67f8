#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "housekeeping/log_replace.h"
#include "support/other_file_system.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

const std::string kRead = "12/12 10:00:00 old, packed\r\n15/12 00:00:01 recent\r\n";
const std::string kNewLog = "15/12 00:00:01 recent\r\n";
const std::string kLine = "21/12 10:00:05 written as the log is replaced\r\n";
const std::string kAfter = "21/12 10:00:07 written to the new log\r\n";

// Appends as the mailer does: open, write, close.
void Append(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(fd, bytes.data(), bytes.size()));
  ::close(fd);
}

// The mailer writes to the old log up to the very moment it is moved away,
// and a line of two writes straddles the move: both reach the new log
// whole, after what the mailer meanwhile wrote to the new log itself.
TEST(ReplaceLog, LinesWrittenToTheOldLogAroundTheMoveAreKeptWhole) {
  for (const bool otherFileSystem : {false, true}) {
    if (otherFileSystem && !testing::HaveOtherFileSystem()) continue;
    const char* place = otherFileSystem ? "through the copy beside the log" : "by rename";
    testing::ScopedTempDir logDir(otherFileSystem ? "/dev/shm" : "");
    const std::string logName = logDir.path() + "/t-mail.log";
    testing::WriteFile(logName, kRead);
    testing::ScopedTempDir dir;
    RawFile newLog;
    ASSERT_EQ(FreshFile::kCreated, newLog.CreateFresh("newlog.tmp"));
    ASSERT_TRUE(newLog.Write(kNewLog));
    int mailer = -1;
    bool moved = false;
    ReplaceSteps steps;
    steps.beforeMove = [&] {
      if (moved) return;
      moved = true;
      Append(logName, kLine);
      mailer = ::open(logName.c_str(), O_WRONLY | O_APPEND);
      ASSERT_EQ(10, ::write(mailer, "21/12 10:0", 10));
    };
    steps.afterMove = [&] {
      Append(logName, kAfter);  // the mailer opens the new log by name
      ASSERT_EQ(27, ::write(mailer, "0:06 the rest of the line\r\n", 27));
      ::close(mailer);
    };
    RawFile log;
    ASSERT_TRUE(log.Open(logName, RawFile::Mode::kRead));
    EXPECT_TRUE(ReplaceLog(log, logName, newLog, "newlog.tmp", static_cast<std::int64_t>(kRead.size()), steps))
        << place;
    EXPECT_EQ(kNewLog + kAfter + kLine + "21/12 10:00:06 the rest of the line\r\n", testing::ReadFile(logName))
        << place;
  }
}

}  // namespace
}  // namespace quorvane
