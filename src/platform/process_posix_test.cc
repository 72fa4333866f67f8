/*
 * Runs FindProgram and RunProgram against real scripts and files in a temporary directory. Bare
 * names such as "bin1" resolve in that directory, so each test makes its ScopedTempDir before it
 * writes anything.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/process.h"
#include "support/temp_dir.h"
#include "support/tools.h"

namespace quorvane {
namespace {

TEST(FindProgram, CurrentDirectoryFirstThenPathInOrder) {
  testing::ScopedTempDir dir;
  std::filesystem::create_directories("bin1");
  std::filesystem::create_directories("bin2");
  testing::WriteScript("bin2/arc", "exit 0\n");
  testing::WriteScript("bin1/arc", "exit 0\n");
  const std::string path = "/nonexistent:" + dir.path() + "/bin1/../bin1:" + dir.path() + "/bin2";
  // The missing directory is passed over, then bin1 wins by its place in PATH although bin2's
  // script was written first. Normalizing turns "/bin1/../bin1" into "/bin1".
  EXPECT_EQ(dir.path() + "/bin1/arc", FindProgram("arc", path));

  testing::WriteScript("arc", "exit 0\n");
  EXPECT_EQ(dir.path() + "/arc", FindProgram("arc", path));
  EXPECT_EQ(dir.path() + "/arc", FindProgram("./arc", path));
  // With an empty PATH only the name as written is tried, and "bin1/../bin2/./arc" comes back as
  // "bin2/arc".
  EXPECT_EQ(dir.path() + "/bin2/arc", FindProgram("bin1/../bin2/./arc", ""));
  EXPECT_EQ(dir.path() + "/bin2/arc", FindProgram(dir.path() + "/bin2/arc", ""));
}

TEST(FindProgram, NoExtensionAddedAndDataFilesOrDirectoriesSkipped) {
  testing::ScopedTempDir dir;
  std::filesystem::create_directories("bin");
  std::filesystem::create_directories("arc");      // a directory of that name
  testing::WriteFile("bin/arc", "not a program");  // not executable
  testing::WriteScript("bin/pkzip.exe", "exit 0\n");
  const std::string path = dir.path() + "/bin";
  EXPECT_EQ("", FindProgram("arc", path));
  EXPECT_EQ("", FindProgram("pkzip", path));
  EXPECT_EQ("", FindProgram("", path));
  // A name starting with a slash that is not runnable fails before PATH is split.
  EXPECT_EQ("", FindProgram("/nonexistent/zip", "/usr/bin"));
}

TEST(RunProgram, PassesTheArgumentListUntouchedWithoutAShell) {
  testing::ScopedTempDir dir;
  // Brackets make the argument boundaries visible, so an empty argument shows as [] and two blanks
  // stay two.
  testing::WriteScript("show", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > args.txt\nexit 3\n");
  const std::string show = dir.path() + "/show";
  EXPECT_EQ(3, RunProgram(show, {show, "a  b", "$HOME", "*", ";rm -rf x", ""}));
  EXPECT_EQ("[a  b][$HOME][*][;rm -rf x][]", testing::ReadFile("args.txt"));
}

TEST(RunProgram, ReportsExitStatusKillAndFailureToStart) {
  testing::ScopedTempDir dir;
  testing::WriteScript("quit127", "exit 127\n");
  testing::WriteScript("crash", "kill -9 $$\n");
  testing::WriteFile("data", "#!/bin/sh\nexit 0\n");  // not executable
  // The child also ends with 127 after a failed exec; only the empty report pipe shows that this
  // status is the script's own.
  EXPECT_EQ(127, RunProgram(dir.path() + "/quit127", {"quit127"}));
  EXPECT_EQ(kProgramKilled, RunProgram(dir.path() + "/crash", {"crash"}));
  EXPECT_EQ(kProgramNotStarted, RunProgram(dir.path() + "/data", {"data"}));
  EXPECT_EQ(kProgramNotStarted, RunProgram(dir.path() + "/missing", {"missing"}));
  EXPECT_EQ(kProgramNotStarted, RunProgram("", {""}));
}

}  // namespace
}  // namespace quorvane
