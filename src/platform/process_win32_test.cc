/*
 * Checks the Windows search order and command line quoting against real files and child processes.
 * The search tests compare files rather than path text, while the run tests read back what the
 * child recorded, so quoting is judged by what arrives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "support/standin.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Compares by file identity, so separators and letter case in the returned path do not matter.
// With the error code overload, a path that leads nowhere gives false instead of an exception.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

TEST(Win32FindProgram, NameAsWrittenFirstThenEachPlaceWithTheProgramExtensions) {
  testing::ScopedTempDir dir;
  fs::create_directories("bin1");
  fs::create_directories("bin 2");
  testing::WriteFile("bin1/arc.bat", "@exit 0\r\n");
  testing::WriteFile("bin1/arc.exe", "");
  testing::WriteFile("bin1/arc.txt", "not a program");
  testing::WriteFile("bin 2/arc", "no extension: not a program");
  testing::WriteFile("bin 2/arc.com", "");
  testing::WriteFile("bin 2/unzip.cmd", "");
  testing::WriteFile("bin 2/pkzip.exe", "");
  // One PATH with a missing directory, a quoted one, an empty entry and one holding a blank: the
  // quotes are stripped and the empty entry skipped.
  const std::string path = dir.path() + "\\nowhere;\"" + dir.path() + "\\bin1\";;" + dir.path() + "\\bin 2";
  // Within one directory .exe comes before .bat; the PATH order first.
  EXPECT_TRUE(SameFile("bin1/arc.exe", FindProgram("arc", path))) << FindProgram("arc", path);
  // The first pass finds the name as written, so arc.exe beside it is not considered.
  EXPECT_TRUE(SameFile("bin1/arc.bat", FindProgram("arc.bat", path)));
  EXPECT_TRUE(SameFile("bin 2/pkzip.exe", FindProgram("PKZIP", path)));
  EXPECT_TRUE(SameFile("bin 2/unzip.cmd", FindProgram("unzip", path)));
  EXPECT_EQ("", FindProgram("arc.txt", path));    // found, but no program
  EXPECT_EQ("", FindProgram("unzip.exe", path));  // an extension given is not replaced
  // The current directory comes first, also for the extended names.
  testing::WriteFile("arc.cmd", "@exit 0\r\n");
  // Although .cmd is tried last, it wins here: every extension is tried in one place before the
  // next place.
  EXPECT_TRUE(SameFile("arc.cmd", FindProgram("arc", path)));
  const std::string found = FindProgram(".\\bin1\\..\\arc", path);
  EXPECT_TRUE(SameFile("arc.cmd", found));
  EXPECT_EQ(std::string::npos, found.find("..")) << found;
  // A path of its own is not looked for along PATH.
  EXPECT_EQ("", FindProgram(dir.path() + "\\nowhere\\arc", path));
}

TEST(Win32RunProgram, TheChildSeesExactlyTheArgumentList) {
  testing::ScopedTempDir dir;
  const std::string packer = testing::InstallStandIn("my tools", "packer");
  // The blank in "my tools" makes argv[0] need quotes too. "C:\dir two\" has its last backslash
  // doubled, and two backslashes before a quote become five.
  const std::vector<std::string> argv = {packer, "args=args.txt", "a b",   "say \"hi\"", "trail\\", "C:\\dir two\\",
                                         "",     "\\\\\"x\\\"",   "%PATH%"};
  EXPECT_EQ(0, RunProgram(packer, argv));
  EXPECT_EQ(argv, testing::RecordedArguments("args.txt"));
}

TEST(Win32RunProgram, BatchFilesRunInTheCommandInterpreterUnlessAnArgumentIsUnsafe) {
  testing::ScopedTempDir dir;
  // %~1 drops the quotes that RunProgram put around "a b".
  testing::WriteFile("arc.bat", "@echo %~1>ran.txt\r\n@exit /b 4\r\n");
  const std::string bat = dir.path() + "\\arc.bat";
  EXPECT_EQ(4, RunProgram(bat, {bat, "a b"}));
  EXPECT_EQ("a b\r\n", testing::ReadFile("ran.txt"));
  // Removed so that the file's absence below proves a refused batch file never ran.
  fs::remove("ran.txt");
  for (const char* unsafe : {"100%", "a&del x", "a|b", "<in", ">out", "^", "say\"", "wow!"}) {
    EXPECT_EQ(kProgramNotStarted, RunProgram(bat, {bat, unsafe})) << unsafe;
    EXPECT_FALSE(testing::FileExists("ran.txt")) << unsafe;
  }
}

TEST(Win32RunProgram, AProgramThatCannotStartIsNotAnExitCode) {
  testing::ScopedTempDir dir;
  testing::WriteFile("fake.exe", "not a program");
  EXPECT_EQ(kProgramNotStarted, RunProgram(dir.path() + "\\fake.exe", {"fake.exe"}));
  EXPECT_EQ(kProgramNotStarted, RunProgram(dir.path() + "\\missing.exe", {"missing.exe"}));
}

}  // namespace
}  // namespace quorvane
