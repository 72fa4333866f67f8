#include <gtest/gtest.h>

#include <filesystem>

#include "platform/process.h"
#include "scratch_dir.h"

namespace quorvane {
namespace {

TEST(FindProgram, CurrentDirectoryFirstThenPathInOrder) {
  ScratchDir dir;
  std::filesystem::create_directories("bin1");
  std::filesystem::create_directories("bin2");
  WriteScript("bin2/arc", "exit 0\n");
  WriteScript("bin1/arc", "exit 0\n");
  const std::string path = "/nonexistent:" + dir.path() + "/bin1/../bin1:" + dir.path() + "/bin2";
  EXPECT_EQ(dir.path() + "/bin1/arc", FindProgram("arc", path));

  WriteScript("arc", "exit 0\n");
  EXPECT_EQ(dir.path() + "/arc", FindProgram("arc", path));
  EXPECT_EQ(dir.path() + "/arc", FindProgram("./arc", path));
  EXPECT_EQ(dir.path() + "/bin2/arc", FindProgram("bin1/../bin2/./arc", ""));
  EXPECT_EQ(dir.path() + "/bin2/arc", FindProgram(dir.path() + "/bin2/arc", ""));
}

TEST(FindProgram, NoExtensionAddedAndDataFilesOrDirectoriesSkipped) {
  ScratchDir dir;
  std::filesystem::create_directories("bin");
  std::filesystem::create_directories("arc");  // a directory of that name
  WriteBytes("bin/arc", "not a program");      // not executable
  WriteScript("bin/pkzip.exe", "exit 0\n");
  const std::string path = dir.path() + "/bin";
  EXPECT_EQ("", FindProgram("arc", path));
  EXPECT_EQ("", FindProgram("pkzip", path));
  EXPECT_EQ("", FindProgram("", path));
  EXPECT_EQ("", FindProgram("/nonexistent/zip", "/usr/bin"));
}

TEST(RunProgram, PassesTheArgumentListUntouchedWithoutAShell) {
  ScratchDir dir;
  WriteScript("show", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > args.txt\nexit 3\n");
  const std::string show = dir.path() + "/show";
  EXPECT_EQ(3, RunProgram(show, {show, "a  b", "$HOME", "*", ";rm -rf x", ""}));
  EXPECT_EQ("[a  b][$HOME][*][;rm -rf x][]", ReadBytes("args.txt"));
}

TEST(RunProgram, ReportsExitStatusKillAndFailureToStart) {
  ScratchDir dir;
  WriteScript("quit127", "exit 127\n");
  WriteScript("crash", "kill -9 $$\n");
  WriteBytes("data", "#!/bin/sh\nexit 0\n");  // not executable
  EXPECT_EQ(127, RunProgram(dir.path() + "/quit127", {"quit127"}));
  EXPECT_EQ(kProgramKilled, RunProgram(dir.path() + "/crash", {"crash"}));
  EXPECT_EQ(kProgramNotStarted, RunProgram(dir.path() + "/data", {"data"}));
  EXPECT_EQ(kProgramNotStarted, RunProgram(dir.path() + "/missing", {"missing"}));
  EXPECT_EQ(kProgramNotStarted, RunProgram("", {""}));
}

}  // namespace
}  // namespace quorvane
