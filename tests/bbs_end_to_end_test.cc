// Whole runs with a Max BBS log: the BBS statistic file, the main file with
// hidden callers, and the cases where the BBS file is only appended to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"
#include "support/version_text.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// The current directory during a test is the temporary one, so input and golden files are reached
// through the source directory instead of by a relative path.
const fs::path kData = fs::path(QUORVANE_SOURCE_DIR) / "tests/data/bbs";
const fs::path kGolden = fs::path(QUORVANE_SOURCE_DIR) / "tests/golden/bbs";

// Each test runs in a fresh directory of its own, as the program uses the
// current directory for its configuration and reports.
class BbsRunTest : public ::testing::Test {
 protected:
  // The target name is relative and so lands in the test's directory. copy_file throws when the
  // source is missing or the target already exists, which fails the test before the program runs.
  void CopyData(const char* name, const char* as) { fs::copy_file(kData / name, as); }

  // Pins the clock to 5 January 2027, because whole reports are compared with golden files.
  // calendarText repeats the same moment as the numeric fields, so change them together.
  int RunWith(const std::vector<std::string>& args) {
    testing::RunSetup setup;
    setup.now.day = 5;
    setup.now.month = 1;
    setup.now.year = 2027;
    setup.now.calendarText = "Tue Jan  5 12:00:00 2027";
    run_ = testing::RunCaptured(args, setup);
    return run_.status;
  }

  testing::ScopedTempDir dir_;
  testing::Captured run_;
};

// The BBSLog name must match the name under which the tests copy their BBS log.
constexpr char kBbsConfig[] = "BBSType MAX\nBBSLog max.log\n";

TEST_F(BbsRunTest, PlusBWritesTheBbsFileAndNamesTheCallersInTheMainFile) {
  CopyData("t-mail.log", "t-mail.log");
  CopyData("day.log", "max.log");
  testing::WriteFile("quorvane.cfg", kBbsConfig);
  EXPECT_EQ(kExitCompleted, RunWith({"t-mail.log", "/d=05.01", "-g", "+b"}));
  EXPECT_EQ(testing::ForThisBuild(testing::ReadFile(kGolden / "maxdata-b.mlx")), testing::ReadFile("maxdata.mlx"));
  EXPECT_EQ(testing::ForThisBuild(testing::ReadFile(kGolden / "logdata-b.mlx")), testing::ReadFile("logdata.mlx"));
  // The label is 28 characters long, so 27 backspaces put the cursor on the blank between the
  // brackets, where \xFB, the CP866 tick, overwrites it.
  EXPECT_NE(std::string::npos,
            run_.console.direct.find("\r\n\r\n[ ] Analyzing BBS log (Max);" + std::string(27, '\b') + "\xFB\r\n"));
}

TEST_F(BbsRunTest, PlusBHiddenShowsBbsCallAndBbsUserInTheMainFile) {
  CopyData("t-mail.log", "t-mail.log");
  CopyData("day.log", "max.log");
  testing::WriteFile("quorvane.cfg", kBbsConfig);
  // Shares the maxdata golden file with the plain "+b" test: the suffix may change the main file
  // but not the BBS file.
  EXPECT_EQ(kExitCompleted, RunWith({"t-mail.log", "/d=05.01", "-g", "+B(-S)"}));
  EXPECT_EQ(testing::ForThisBuild(testing::ReadFile(kGolden / "maxdata-b.mlx")), testing::ReadFile("maxdata.mlx"));
  EXPECT_EQ(testing::ForThisBuild(testing::ReadFile(kGolden / "logdata-bs.mlx")), testing::ReadFile("logdata.mlx"));
}

TEST_F(BbsRunTest, WindowAcrossMidnightReadsTheBbsLogForBothDates) {
  CopyData("t-mail-midnight.log", "t-mail.log");
  CopyData("midnight.log", "max.log");
  testing::WriteFile("quorvane.cfg", kBbsConfig);
  // The end time is earlier than the start, so the window runs from 31 December into 1 January and
  // also crosses a year.
  EXPECT_EQ(kExitCompleted, RunWith({"t-mail.log", "/d=31.12", "/t=23:00-01:00", "-g", "+b"}));
  EXPECT_EQ(testing::ForThisBuild(testing::ReadFile(kGolden / "maxdata-midnight.mlx")), testing::ReadFile("maxdata.mlx"));
}

TEST_F(BbsRunTest, WithoutBbsTypeTheBbsFileIsOnlyAppendedTo) {
  CopyData("t-mail.log", "t-mail.log");
  CopyData("day.log", "max.log");
  testing::WriteFile("quorvane.cfg", "BBSLog max.log\n");
  // The seeded line is part of the later comparison of the whole file, so a run that emptied the
  // file first would fail.
  testing::WriteFile("maxdata.mlx", "An earlier run\r\n");
  EXPECT_EQ(kExitCompleted, RunWith({"t-mail.log", "/d=05.01", "-g", "+b"}));
  EXPECT_EQ(testing::ForThisBuild(testing::ReadFile(kGolden / "maxdata-appended.mlx")), testing::ReadFile("maxdata.mlx"));
  // The BBS log was not read: the callers stay terminal calls.
  EXPECT_EQ(std::string::npos, testing::ReadFile("logdata.mlx").find("Ivan Petrov"));
  EXPECT_EQ(std::string::npos, run_.console.direct.find("Analyzing BBS log"));
}

TEST_F(BbsRunTest, CutOutOnlyAddsJustTheBbsSignature) {
  CopyData("t-mail.log", "t-mail.log");
  CopyData("day.log", "max.log");
  testing::WriteFile("quorvane.cfg", kBbsConfig);
  testing::WriteFile("maxdata.mlx", "An earlier run\r\n");
  testing::WriteFile("logdata.mlx", "Main file of an earlier run\r\n");
  EXPECT_EQ(kExitCompleted, RunWith({"t-mail.log", "/d=05.01", "+f(-s)", "+b"}));
  EXPECT_EQ(testing::ForThisBuild(testing::ReadFile(kGolden / "maxdata-cut-only.mlx")), testing::ReadFile("maxdata.mlx"));
  // Exact equality with the seeded text shows that "+f(-s)" neither rewrote nor extended the main
  // file.
  EXPECT_EQ("Main file of an earlier run\r\n", testing::ReadFile("logdata.mlx"));
}

TEST_F(BbsRunTest, BbsTypeWithoutPlusBMatchesCallersButWritesNoBbsFile) {
  CopyData("t-mail.log", "t-mail.log");
  CopyData("day.log", "max.log");
  testing::WriteFile("quorvane.cfg", kBbsConfig);
  EXPECT_EQ(kExitCompleted, RunWith({"t-mail.log", "/d=05.01", "-g"}));
  // Nothing was seeded under this name, so its absence means that the run did not create it.
  EXPECT_FALSE(testing::FileExists("maxdata.mlx"));
  // The literal searched for below is split after \xB3 because B is a hex digit and would
  // otherwise be read as part of the escape.
  const std::string main = testing::ReadFile("logdata.mlx");
  // clang-format off
  EXPECT_NE(std::string::npos, main.find("Ivan Petrov       \xB3" "B\xB3"));
  // clang-format on
}

}  // namespace
}  // namespace quorvane
