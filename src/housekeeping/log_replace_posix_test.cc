#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "housekeeping/log_replace.h"
#include "support/other_file_system.h"
#include "support/small_file_system.h"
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
    const ReplaceResult result =
        ReplaceLog(log, logName, newLog, "newlog.tmp", static_cast<std::int64_t>(kRead.size()), steps);
    EXPECT_TRUE(result.replaced && !result.lateCopyFailed) << place;
    EXPECT_FALSE(testing::FileExists(logName + ".old")) << place << ": the old log's second name stays";
    EXPECT_EQ(kNewLog + kAfter + kLine + "21/12 10:00:06 the rest of the line\r\n", testing::ReadFile(logName))
        << place;
  }
}

const ReplaceWaits kQuickWaits{std::chrono::milliseconds(30), std::chrono::milliseconds(300),
                               std::chrono::milliseconds(3000)};

struct Replacing {
  std::string logName;
  RawFile newLog;
  RawFile log;

  explicit Replacing(const std::string& logDir) : logName(logDir + "/t-mail.log") {
    testing::WriteFile(logName, kRead);
    EXPECT_EQ(FreshFile::kCreated, newLog.CreateFresh("newlog.tmp"));
    EXPECT_TRUE(newLog.Write(kNewLog));
    EXPECT_TRUE(log.Open(logName, RawFile::Mode::kRead));
  }
  ReplaceResult Run(ReplaceSteps steps) {
    steps.waits = kQuickWaits;
    return ReplaceLog(log, logName, newLog, "newlog.tmp", static_cast<std::int64_t>(kRead.size()), steps);
  }
};

// A mailer that writes a line in two calls into the new log: the late
// lines of the old log wait for its line end instead of landing inside it.
TEST(ReplaceLog, ALateLineIsNeverCopiedIntoALineTheMailerIsWriting) {
  testing::ScopedTempDir dir;
  Replacing replacing(dir.path());
  const std::string& logName = replacing.logName;
  std::thread rest;
  ReplaceSteps steps;
  steps.beforeMove = [&] { Append(logName, kLine); };
  steps.afterMove = [&] {
    const int mailer = ::open(logName.c_str(), O_WRONLY | O_APPEND);
    ASSERT_EQ(18, ::write(mailer, "21/12 10:00:07 two", 18));
    rest = std::thread([mailer] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_EQ(8, ::write(mailer, " calls\r\n", 8));
      ::close(mailer);
    });
  };
  const ReplaceResult result = replacing.Run(steps);
  rest.join();
  EXPECT_TRUE(result.replaced && !result.lateCopyFailed);
  EXPECT_EQ(kNewLog + "21/12 10:00:07 two calls\r\n" + kLine, testing::ReadFile(logName));
}

// Where the system can tell that no one holds the old log any more, the
// quiet wait ends then: at once without a writer, or once a writer that
// held it across the move has written its line and gone.
TEST(ReplaceLog, TheWaitEndsOnceNoWriterHoldsTheOldLog) {
  const ReplaceWaits longWaits{std::chrono::seconds(20), std::chrono::seconds(20), std::chrono::seconds(40)};
  for (const bool writerHolds : {false, true}) {
    testing::ScopedTempDir dir;
    Replacing replacing(dir.path());
    {
      // Only where this system and file system can tell at all.
      RawFile probe;
      ASSERT_TRUE(probe.Open(replacing.logName, RawFile::Mode::kRead));
      replacing.log.Close();
      const bool canTell = probe.HeldByNoOneElse();
      probe.Close();
      if (!canTell) GTEST_SKIP() << "the system cannot tell who holds a file here";
      ASSERT_TRUE(replacing.log.Open(replacing.logName, RawFile::Mode::kRead));
    }
    std::thread late;
    ReplaceSteps steps;
    steps.beforeMove = [&] {
      if (!writerHolds) return;
      const int mailer = ::open(replacing.logName.c_str(), O_WRONLY | O_APPEND);
      ASSERT_GE(mailer, 0);
      late = std::thread([mailer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(static_cast<ssize_t>(kLine.size()), ::write(mailer, kLine.data(), kLine.size()));
        ::close(mailer);
      });
    };
    steps.waits = longWaits;
    const auto start = std::chrono::steady_clock::now();
    const ReplaceResult result = ReplaceLog(replacing.log, replacing.logName, replacing.newLog, "newlog.tmp",
                                            static_cast<std::int64_t>(kRead.size()), steps);
    const auto took = std::chrono::steady_clock::now() - start;
    if (late.joinable()) late.join();
    EXPECT_TRUE(result.replaced && !result.lateCopyFailed) << writerHolds;
    EXPECT_EQ(kNewLog + (writerHolds ? kLine : ""), testing::ReadFile(replacing.logName)) << writerHolds;
    EXPECT_LT(took, longWaits.quiet / 2) << writerHolds;
  }
}

// A line its writer gave up in the old log comes over with a line end, so
// the mailer's next line is not glued onto it.
TEST(ReplaceLog, AnUnfinishedOldLineGetsItsLineEnd) {
  testing::ScopedTempDir dir;
  Replacing replacing(dir.path());
  ReplaceSteps steps;
  steps.beforeMove = [&] { Append(replacing.logName, "21/12 10:00:08 given up"); };
  steps.afterMove = [&] { Append(replacing.logName, kAfter); };
  const ReplaceResult result = replacing.Run(steps);
  EXPECT_TRUE(result.replaced && !result.lateCopyFailed);
  EXPECT_EQ(kNewLog + kAfter + "21/12 10:00:08 given up\r\n", testing::ReadFile(replacing.logName));
}

// The disk fills while the old log's last lines are copied: the old file
// stays under a second name, and the result says where its missing lines
// begin.
TEST(ReplaceLog, AFullDiskDuringTheLateCopyKeepsTheOldLog) {
  testing::SmallFileSystem disk(64);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  testing::ScopedTempDir dir(disk.path());
  Replacing replacing(dir.path());
  std::string late;
  for (int i = 0; i < 200; ++i) late += kLine;  // more than the page the new log has begun
  ReplaceSteps steps;
  steps.beforeMove = [&] {
    Append(replacing.logName, late);
    disk.Fill();
  };
  const ReplaceResult result = replacing.Run(steps);
  EXPECT_TRUE(result.replaced);
  EXPECT_TRUE(result.lateCopyFailed);
  EXPECT_EQ(replacing.logName + ".old", result.keptOld);
  EXPECT_LE(static_cast<std::int64_t>(kRead.size()), result.missingFrom);
  EXPECT_GT(static_cast<std::int64_t>((kRead + late).size()), result.missingFrom);
  EXPECT_EQ("No space left on device", result.reason);
  EXPECT_EQ(kRead + late, testing::ReadFile(result.keptOld));
  // Whatever landed before the disk was full is the start of what is
  // missing.
  const std::size_t landed = static_cast<std::size_t>(result.missingFrom) - kRead.size();
  EXPECT_EQ(kNewLog + late.substr(0, landed), testing::ReadFile(replacing.logName));
}

}  // namespace
}  // namespace quorvane
