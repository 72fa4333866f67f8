#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/raw_file.h"
#include "support/other_file_system.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// The kernel's copy and the buffer give the same bytes, also where the
// kernel refuses (from another file system), and the file keeps appending.
TEST(RawFileAppendCopy, EveryWayGivesTheSameBytesAndLaterWritesStillAppend) {
  std::string source(3 * (std::size_t{1} << 20) + 12345, '\0');
  std::mt19937 random(7);
  for (char& c : source) c = static_cast<char>(random());
  const struct {
    RawFile::CopyWay way;
    bool fromOtherFileSystem;
  } cases[] = {{RawFile::CopyWay::kFastest, false},
               {RawFile::CopyWay::kThroughBuffer, false},
               {RawFile::CopyWay::kFastest, true}};
  for (const auto& c : cases) {
    if (c.fromOtherFileSystem && !testing::HaveOtherFileSystem()) continue;
    testing::ScopedTempDir dir;
    testing::ScopedTempDir sourceDir(c.fromOtherFileSystem ? "/dev/shm" : dir.path());
    testing::WriteFile("source", source);
    RawFile from;
    ASSERT_TRUE(from.Open(sourceDir.path() + "/source", RawFile::Mode::kRead));
    RawFile to;
    ASSERT_EQ(FreshFile::kCreated, to.CreateFresh(dir.path() + "/copy"));
    ASSERT_TRUE(to.Write("head\n"));
    const std::int64_t offset = 1001;
    const std::int64_t length = static_cast<std::int64_t>(source.size()) - 2002;
    ASSERT_TRUE(to.AppendCopy(from, offset, length, c.way));
    ASSERT_TRUE(to.AppendCopy(from, 0, 0, c.way));
    ASSERT_TRUE(to.Write("tail\n"));
    // `from` ends before the bytes asked for.
    EXPECT_FALSE(to.AppendCopy(from, static_cast<std::int64_t>(source.size()) - 10, 20, c.way));
    ASSERT_TRUE(to.Close());
    const std::string expected =
        "head\n" + source.substr(1001, static_cast<std::size_t>(length)) + "tail\n" + source.substr(source.size() - 10);
    EXPECT_TRUE(expected == testing::ReadFile(dir.path() + "/copy")) << static_cast<int>(c.way);
  }
}

// Only a descriptor of its own: then no one else can write to the file.
TEST(RawFileHeldByNoOneElse, FalseWhileAnotherDescriptorIsOpen) {
  testing::ScopedTempDir dir;
  testing::WriteFile("log", "line\r\n");
  RawFile file;
  ASSERT_TRUE(file.Open("log", RawFile::Mode::kRead));
  if (!file.HeldByNoOneElse()) GTEST_SKIP() << "the system cannot tell who holds a file here";
  for (const RawFile::Mode mode : {RawFile::Mode::kRead, RawFile::Mode::kAppend}) {
    RawFile other;
    ASSERT_TRUE(other.Open("log", mode));
    EXPECT_FALSE(file.HeldByNoOneElse()) << static_cast<int>(mode);
    other.Close();
    EXPECT_TRUE(file.HeldByNoOneElse()) << static_cast<int>(mode);
  }
  // The lease is given back: another run can open the file at once.
  RawFile again;
  EXPECT_TRUE(again.Open("log", RawFile::Mode::kAppend) && again.Write("more\r\n"));
}

}  // namespace
}  // namespace quorvane
