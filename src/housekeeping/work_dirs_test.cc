/*
 * Checks how the cut-out name is built and how PrepareWorkDirectories turns two directory settings
 * and a listing into a status and final paths. Some tests hand in a fixed listing, so that the
 * order of the entries is under their control, while others go through ListDirectory and real
 * files. Both path arguments are changed in place, so the strings are checked after the call as
 * well as the result.
 */
#include "housekeeping/work_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/path.h"
#include "support/temp_dir.h"
#include "support/time_window.h"

namespace quorvane {
namespace {

// Only the hours and minutes name the cut-out file.
TimeWindow Window(int startHour, int startMinute, int endHour, int endMinute) {
  return testing::MakeWindow(15, 3, startHour, startMinute, endHour, endMinute);
}

// A listing that hands out fixed names in a fixed order.
DirectoryLister Listing(const std::vector<std::string>& names) {
  // The names are captured by copy, so the lister does not depend on the caller's vector, which
  // may be a temporary.
  return [names](const std::string&, std::vector<std::string>* out) {
    *out = names;
    return true;
  };
}

TEST(CutOutFileName, TwoDigitsEachAndCounterZero) {
  // A window that runs past midnight is named like the others, and one-digit numbers are padded:
  // 9:05 to 11:07 gives 09051107.
  EXPECT_EQ("23000800.000", CutOutFileName(Window(23, 0, 8, 0)));
  EXPECT_EQ("00002359.000", CutOutFileName(Window(0, 0, 23, 59)));
  EXPECT_EQ("09051107.000", CutOutFileName(Window(9, 5, 11, 7)));
}

TEST(PrepareWorkDirectories, CounterFollowsTheListingOrder) {
  testing::ScopedTempDir dir;
  // In the fourth case "x" is passed over, .000 moves the name to .001, .002 does not match at
  // that moment, and .001 then moves it to .002. The fifth shows that the whole name must be
  // equal: .0001 and .00 leave the counter at 001.
  struct Case {
    std::vector<std::string> listed;
    const char* expected;
  } cases[] = {
      {{}, "./23000800.000"},
      {{"23000800.000", "23000800.001"}, "./23000800.002"},
      {{"23000800.001", "23000800.000"}, "./23000800.001"},  // appends to the existing .001
      {{"x", "23000800.000", "23000800.002", "23000800.001", "00002359.000"}, "./23000800.002"},
      {{"23000800.000", "23000800.0001", "23000800.00"}, "./23000800.001"},
  };
  for (const Case& c : cases) {
    std::string shredDir = "./";
    std::string tmpDir = "./";
    EXPECT_EQ(WorkDirs::kReady, PrepareWorkDirectories(shredDir, Window(23, 0, 8, 0), CutMode::kCutAndAnalyse, tmpDir,
                                                       Listing(c.listed)));
    EXPECT_EQ(c.expected, shredDir);
  }
}

TEST(PrepareWorkDirectories, CounterStopsAt999) {
  testing::ScopedTempDir dir;
  std::vector<std::string> names;
  char name[16];
  // The entry .998 moves the counter to 999; .999 then equals the name, but the limit holds it
  // there. From 1000 on the names have 13 characters and still fit the buffer with their final
  // null.
  for (int i = 0; i <= 1005; ++i) {
    std::snprintf(name, sizeof name, "00002359.%03d", i);
    names.emplace_back(name);
  }
  std::string shredDir = "shred";
  std::string tmpDir = "./";
  std::filesystem::create_directory("shred");
  EXPECT_EQ(WorkDirs::kReady,
            PrepareWorkDirectories(shredDir, Window(0, 0, 23, 59), CutMode::kCutOnly, tmpDir, Listing(names)));
  // The separator is the platform's own.
  EXPECT_EQ(JoinPath("shred", "00002359.999"), shredDir);
}

TEST(PrepareWorkDirectories, RealListingCountsTheFilesPresent) {
  testing::ScopedTempDir dir;
  std::filesystem::create_directory("shred");
  testing::WriteFile("shred/23000800.000", "");
  testing::WriteFile("shred/23000800.001", "");
  std::string shredDir = "shred/";
  std::string tmpDir = "./";
  // Listed as .000, .001 the name ends at .002; the other way round, .001 is passed before the
  // name reaches it, and .000 leaves it at .001.
  EXPECT_EQ(WorkDirs::kReady,
            PrepareWorkDirectories(shredDir, Window(23, 0, 8, 0), CutMode::kCutAndAnalyse, tmpDir, ListDirectory));
  // Either listing order of the two ends at a name that is new or already
  // the last one; never at one that an earlier run filled and then passed.
  EXPECT_TRUE(shredDir == "shred/23000800.002" || shredDir == "shred/23000800.001") << shredDir;
}

TEST(PrepareWorkDirectories, MissingShredDirIsCreatedOnlyWhenCutting) {
  testing::ScopedTempDir dir;
  std::string shredDir = "cut";
  std::string tmpDir = "tmp";
  // With cutting off, the shred path is neither created nor changed, but the temporary directory
  // is still made.
  EXPECT_EQ(WorkDirs::kReady,
            PrepareWorkDirectories(shredDir, Window(0, 0, 23, 59), CutMode::kOff, tmpDir, ListDirectory));
  EXPECT_EQ("cut", shredDir);
  EXPECT_FALSE(testing::FileExists("cut"));
  EXPECT_TRUE(std::filesystem::is_directory("tmp"));
  EXPECT_EQ("tmp", tmpDir);

  EXPECT_EQ(WorkDirs::kReady,
            PrepareWorkDirectories(shredDir, Window(0, 0, 23, 59), CutMode::kCutAndAnalyse, tmpDir, ListDirectory));
  EXPECT_TRUE(std::filesystem::is_directory("cut"));
  EXPECT_EQ(JoinPath("cut", "00002359.000"), shredDir);
}

TEST(PrepareWorkDirectories, UncreatableShredDirStopsBeforeTmpDir) {
  testing::ScopedTempDir dir;
  testing::WriteFile("file", "");
  std::string shredDir = "missing/cut";  // only one level is ever created
  std::string tmpDir = "file/tmp";
  // Both paths are unusable here, so the result shows which one is tried first.
  EXPECT_EQ(WorkDirs::kShredDirUnusable,
            PrepareWorkDirectories(shredDir, Window(0, 0, 23, 59), CutMode::kCutAndAnalyse, tmpDir, ListDirectory));
  EXPECT_EQ("file/tmp", tmpDir);
  EXPECT_FALSE(testing::FileExists("missing"));

  shredDir = "file";  // a file, not a directory
  EXPECT_EQ(WorkDirs::kShredDirUnusable,
            PrepareWorkDirectories(shredDir, Window(0, 0, 23, 59), CutMode::kCutOnly, tmpDir, ListDirectory));
}

TEST(PrepareWorkDirectories, UnusableTmpDirFallsBackToTheCurrentDirectory) {
  testing::ScopedTempDir dir;
  testing::WriteFile("file", "");
  std::string shredDir = "./";
  std::string tmpDir = "file/tmp";
  EXPECT_EQ(WorkDirs::kTmpDirUnusable,
            PrepareWorkDirectories(shredDir, Window(23, 0, 8, 0), CutMode::kCutAndAnalyse, tmpDir, Listing({})));
  EXPECT_EQ("./", tmpDir);
  EXPECT_EQ("./23000800.000", shredDir);  // the cut-out name is still made
}

}  // namespace
}  // namespace quorvane
