#include "driver/report_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/system_error.h"
#include "support/capturing_console.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

TEST(ReportFileName, SingleLineNamesAndTheLineNumberInMultiLineMode) {
  struct Case {
    ReportFile report;
    int lineNumber;
    const char* name;
  } cases[] = {
      {ReportFile::kMain, 0, "logdata.mlx"},    {ReportFile::kMain, 3, "logdat3.mlx"},
      {ReportFile::kMain, 12, "logdat12.mlx"},  {ReportFile::kBbs, 0, "maxdata.mlx"},
      {ReportFile::kBbs, 7, "maxdat7.mlx"},     {ReportFile::kConnect, 0, "conndata.mlx"},
      {ReportFile::kConnect, 3, "condat3.mlx"}, {ReportFile::kFiles, 0, "filedata.mlx"},
      {ReportFile::kFiles, 2, "filedt2.mlx"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, ReportFileName(c.report, c.lineNumber));
  EXPECT_EQ("logdata.csv", ReportFileName(ReportFile::kSessionCsv, 0));
  EXPECT_EQ("logdat42.csv", ReportFileName(ReportFile::kSessionCsv, 42));
  EXPECT_EQ("quorvane.cfg", ConfigFileName(0));
  EXPECT_EQ("quorva5.cfg", ConfigFileName(5));
  EXPECT_EQ("morlyx.tmp", ScratchFileBaseName(0));
  EXPECT_EQ("morl99.tmp", ScratchFileBaseName(99));
}

TEST(ReportFiles, AnOwnFileIsMadeAnewAndTheMainReportIsAppendedTo) {
  testing::ScopedTempDir dir;
  CapturingConsole console;
  ReportFiles files(console, 3);
  testing::WriteFile("condat3.mlx", "old text of an earlier run\r\n");
  testing::WriteFile("logdat3.mlx", "list\r\n");
  files.WriteByMode(OutputMode::kOwnFile, ReportFile::kConnect, [](TextWriter& file) { file.Write("own\n"); });
  files.WriteByMode(OutputMode::kIntoMain, ReportFile::kFiles, [](TextWriter& file) { file.Write("main\n"); });
  EXPECT_EQ("own\r\n", testing::ReadFile("condat3.mlx"));
  EXPECT_EQ("list\r\nmain\r\n", testing::ReadFile("logdat3.mlx"));
  EXPECT_FALSE(testing::FileExists("filedt3.mlx"));
  EXPECT_EQ("", console.out);
}

TEST(ReportFiles, AReportThatFailsIsNamedOnceAndItsWriterDoesNotRun) {
  testing::ScopedTempDir dir;
  std::filesystem::create_directory("logdata.mlx");
  CapturingConsole console;
  ReportFiles files(console, 0);
  int runs = 0;
  files.Write(ReportFile::kMain, TextWriter::Mode::kAppend, [&](TextWriter&) { ++runs; });
  TextWriter main;
  EXPECT_FALSE(files.Open(main, ReportFile::kMain, TextWriter::Mode::kWrite));
  files.Sign(ReportFile::kMain);
  EXPECT_EQ(0, runs);
  EXPECT_EQ("Error: Unable to write logdata.mlx\n  logdata.mlx: not a plain file\n", console.out);
}

TEST(ReportFiles, AnInputOfTheRunIsRefusedWithThatReason) {
  testing::ScopedTempDir dir;
  testing::WriteFile("logdata.mlx", "15/03 10:00:00 line\n");
  TextReader log;
  ASSERT_TRUE(log.Open("logdata.mlx"));
  CapturingConsole console;
  ReportFiles files(console, 0, log.Identity());
  files.Sign(ReportFile::kMain);
  EXPECT_EQ("Error: Unable to write logdata.mlx\n  logdata.mlx: it is a file the run reads\n", console.out);
}

TEST(SignatureText, TheLineNumberLeadsInMultiLineModeAndTheBbsFileNamesTheBbs) {
  const std::string single = SignatureText(0, false);
  EXPECT_EQ(0u, single.find("\nMaking you log`s with Quorvane & Morlyx`s Corp from 2:5020/1999!!!!\n"));
  EXPECT_EQ(0u, SignatureText(4, false).find("\nLine 4\nMaking you log`s"));
  EXPECT_NE(std::string::npos, SignatureText(0, true).find("!!!!\nBBS & "));
  EXPECT_EQ(std::string::npos, single.find("BBS & "));
}

}  // namespace
}  // namespace quorvane
