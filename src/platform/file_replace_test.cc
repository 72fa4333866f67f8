#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "support/temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

TEST(ReplaceFileByRename, TheNewFileTakesTheOldOnesPlace) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", "old log\r\n");
  testing::WriteFile("newlog.tmp", "new log\r\n");
  EXPECT_TRUE(CanReplaceFile("t-mail.log"));
  EXPECT_TRUE(ReplaceFileByRename("newlog.tmp", "t-mail.log"));
  EXPECT_EQ("new log\r\n", testing::ReadFile("t-mail.log"));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
}

// Whether a file here and one in `other` lie on different file systems: a
// hard link cannot cross between them.
bool OnAnotherFileSystem(const std::string& here, const std::string& other) {
  std::error_code ec;
  fs::create_hard_link(here, other, ec);
  if (!ec) fs::remove(other, ec);
  return static_cast<bool>(ec);
}

// A copy would write the log in place, and a failure half-way would leave
// it broken: across file systems the rename refuses instead.
TEST(ReplaceFileByRename, NeverCopiesAcrossFileSystems) {
  std::error_code ec;
  if (!fs::is_directory("/dev/shm", ec)) GTEST_SKIP() << "no /dev/shm";
  testing::ScopedTempDir shm("/dev/shm");
  const std::string log = shm.path() + "/t-mail.log";
  testing::WriteFile(log, "old log\r\n");
  testing::ScopedTempDir dir;
  testing::WriteFile("newlog.tmp", "new log\r\n");
  if (!OnAnotherFileSystem("newlog.tmp", shm.path() + "/probe")) GTEST_SKIP() << "/dev/shm is not another file system";
  EXPECT_FALSE(ReplaceFileByRename("newlog.tmp", log));
  EXPECT_EQ("old log\r\n", testing::ReadFile(log));
  EXPECT_EQ("new log\r\n", testing::ReadFile("newlog.tmp"));
}

}  // namespace
}  // namespace quorvane
