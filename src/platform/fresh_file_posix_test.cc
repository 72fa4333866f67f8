/*
 * Checks on real files that creating and opening are not led astray by what already lies under a
 * name: links, pipes, directories, leftovers and files in use. The tests use relative names inside
 * a ScopedTempDir, put the obstacle there first, then try the open and, where a file could be
 * harmed, read it back. The last test turns to a full disk, where lost data must be reported.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/fresh_file.h"
#include "platform/open_log.h"
#include "platform/raw_file.h"
#include "platform/text_file.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "root only\n";

// What another user may leave under a temporary file's name in a directory
// he can write: each is removed or refused, and the file it names is never
// written.
TEST(CreateFreshFile, NothingPlantedUnderTheNameIsWrittenThrough) {
  const struct {
    const char* name;
    void (*plant)();
    FreshFile result;
  } cases[] = {
      {"a link to a file", [] { fs::create_symlink("secret", "newlog.tmp"); }, FreshFile::kCreated},
      {"a dangling link", [] { fs::create_symlink("nowhere", "newlog.tmp"); }, FreshFile::kCreated},
      {"a second name of the file", [] { fs::create_hard_link("secret", "newlog.tmp"); }, FreshFile::kCreated},
      {"a leftover of a killed run", [] { testing::WriteFile("newlog.tmp", "stale\n"); }, FreshFile::kCreated},
      {"a pipe", [] { ::mkfifo("newlog.tmp", 0666); }, FreshFile::kRefused},
      {"a directory", [] { fs::create_directory("newlog.tmp"); }, FreshFile::kRefused},
  };
  for (const auto& c : cases) {
    testing::ScopedTempDir dir;
    testing::WriteFile("secret", kSecret);
    // Comes after "secret" is written, since a hard link needs an existing file to name.
    c.plant();
    RawFile file;
    ASSERT_EQ(c.result, file.CreateFresh("newlog.tmp")) << c.name;
    if (c.result == FreshFile::kCreated) {
      EXPECT_TRUE(file.Write("recent\n")) << c.name;
      file.Close();
      EXPECT_FALSE(fs::is_symlink("newlog.tmp")) << c.name;
      EXPECT_EQ("recent\n", testing::ReadFile("newlog.tmp")) << c.name;
    }
    // Outside the branch, so refused cases are checked too. For the hard link it shows that only
    // the extra name was removed, not the shared contents.
    EXPECT_EQ(kSecret, testing::ReadFile("secret")) << c.name;
  }
}

TEST(CreateFreshFile, AFileAnotherRunHoldsIsSteppedAroundAndAKeptFileStays) {
  testing::ScopedTempDir dir;
  // Locks from separate opens conflict even within one process, so `first`, kept open, can stand
  // for another run.
  RawFile first;
  ASSERT_EQ(FreshFile::kCreated, first.CreateFresh("newlog.tmp"));
  ASSERT_TRUE(first.Write("first run\n"));
  RawFile second;
  std::string chosen;
  ASSERT_TRUE(CreateUnderFreeName(
      "newlog.tmp", [&](const std::string& name) { return second.CreateFresh(name); }, &chosen));
  // The plain name gives kInUse, so the next candidate, with ".1", is taken.
  EXPECT_EQ("newlog.tmp.1", chosen);
  EXPECT_EQ("first run\n", testing::ReadFile("newlog.tmp"));

  testing::WriteFile("t-mail.log", "the log\n");
  RawFile log;
  ASSERT_TRUE(log.Open("t-mail.log", RawFile::Mode::kRead));
  RawFile third;
  // The identity in the keep set decides here, not a lock: without it the log would count as a
  // leftover and be removed.
  EXPECT_EQ(FreshFile::kRefused, third.CreateFresh("t-mail.log", FileSet(log.Identity())));
  EXPECT_EQ("the log\n", testing::ReadFile("t-mail.log"));
}

// Opening a pipe that nobody writes or reads must not wait for good.
TEST(OpenFiles, APipeNeverHangsAnOpen) {
  testing::ScopedTempDir dir;
  ASSERT_EQ(0, ::mkfifo("fifo", 0666));
  // The log may be a pipe: it gets a while for its writer, then reads as
  // empty.
  TextReader reader;
  ASSERT_TRUE(OpenLog(reader, "fifo", std::chrono::milliseconds(100)));
  std::string_view piece;
  EXPECT_FALSE(reader.ReadPiece(89, &piece));
  // The pipe has no reader, so an ordinary blocking open for writing would wait here; a regression
  // shows as a hang, not as a failed check.
  TextWriter writer;
  EXPECT_FALSE(writer.Open("fifo", TextWriter::Mode::kWrite));
  EXPECT_FALSE(writer.Open("fifo", TextWriter::Mode::kAppend));
  RawFile raw;
  EXPECT_FALSE(raw.Open("fifo", RawFile::Mode::kRead));
  EXPECT_FALSE(raw.Open("fifo", RawFile::Mode::kAppend));
}

TEST(OpenFiles, AnOutputIsNeverFollowedThroughALink) {
  testing::ScopedTempDir dir;
  testing::WriteFile("secret", kSecret);
  // The link names an existing plain file, so an open that followed it could succeed and, with
  // kWrite, empty the file.
  fs::create_symlink("secret", "23000800.000");
  TextWriter writer;
  EXPECT_FALSE(writer.Open("23000800.000", TextWriter::Mode::kAppend));
  EXPECT_FALSE(writer.Open("23000800.000", TextWriter::Mode::kWrite));
  EXPECT_EQ(kSecret, testing::ReadFile("secret"));
}

TEST(OpenFiles, AFullDiskFailsTheWriteOrTheClose) {
  testing::SmallFileSystem disk(64);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  testing::ScopedTempDir dir(disk.path());
  // Filled only after the directory is made, which itself needs room.
  disk.Fill();
  TextWriter writer;
  ASSERT_TRUE(writer.Open("logdata.mlx", TextWriter::Mode::kWrite));
  // The result is not checked: a buffered writer may notice the lack of room only when Close
  // flushes.
  writer.Write(std::string(1 << 16, 'x'));
  EXPECT_FALSE(writer.Close());
  RawFile raw;
  ASSERT_EQ(FreshFile::kCreated, raw.CreateFresh("newlog.tmp"));
  EXPECT_FALSE(raw.Write(std::string(1 << 16, 'x')));
}

}  // namespace
}  // namespace quorvane
