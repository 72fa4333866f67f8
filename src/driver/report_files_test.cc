/*
 * Checks the names, the path of a report from opening to its place, and the signature text, with
 * real files in a temporary directory and the console's output captured. The directory is declared
 * before the ReportFiles object in each test that has both, so the destructor, which may still put
 * reports in place, runs while the directory exists.
 */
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

// The numbered stem is not simply the single name with a digit added: "conndata.mlx" becomes
// "condat3.mlx" and "filedata.mlx" becomes "filedt2.mlx". So both forms are spelled out for each
// report in the table.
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
  // Longer than the new content, so a file that was overwritten but not cut short would show its
  // old tail.
  testing::WriteFile("condat3.mlx", "old text of an earlier run\r\n");
  testing::WriteFile("logdat3.mlx", "list\r\n");
  files.WriteByMode(OutputMode::kOwnFile, ReportFile::kConnect, [](TextWriter& file) { file.Write("own\n"); });
  files.WriteByMode(OutputMode::kIntoMain, ReportFile::kFiles, [](TextWriter& file) { file.Write("main\n"); });
  EXPECT_EQ("own\r\n", testing::ReadFile("condat3.mlx"));
  // The connect report is not signed and was in place as soon as it was closed. The main report is
  // parked by Close, so its new text can be read under its name only after this call.
  files.FinishAll();
  EXPECT_EQ("list\r\nmain\r\n", testing::ReadFile("logdat3.mlx"));
  EXPECT_FALSE(testing::FileExists("filedt3.mlx"));
  EXPECT_EQ("", console.out);
}

// The statistic file's parts go into one new file, which replaces the last
// run's report once signed: before that a reader sees the old one whole.
TEST(ReportFiles, AStatisticFileWrittenInPartsIsPutInPlaceOnceSigned) {
  for (const ReportFile report : {ReportFile::kMain, ReportFile::kBbs, ReportFile::kRangeReport}) {
    // Made anew for each of the three signed reports, so that the count of directory entries below
    // sees one report's files.
    testing::ScopedTempDir dir;
    CapturingConsole console;
    const std::string name = ReportFileName(report, 0);
    testing::WriteFile(name, "the last run's\r\n");
    {
      ReportFiles files(console, 0);
      TextWriter first;
      ASSERT_TRUE(files.Open(first, report, TextWriter::Mode::kWrite));
      first.Write("part one\n");
      // Parks the writer; the Write that follows must get the same file back, or "part one" would
      // be missing from the signed report.
      files.Close(first, report);
      files.Write(report, TextWriter::Mode::kAppend, [](TextWriter& file) { file.Write("part two\n"); });
      EXPECT_EQ("the last run's\r\n", testing::ReadFile(name)) << name;
      files.Sign(report);
      // The empty line before the signature is the signature's own leading line end. Looking for
      // the text at position 0 also shows that nothing of the last run's report stands before it.
      EXPECT_EQ(0u, testing::ReadFile(name).find("part one\r\npart two\r\n\r\nMaking you log`s")) << name;
      // Two closes and one signing still give a single entry, because the file is moved into place
      // once.
      ASSERT_EQ(1u, files.written().size()) << name;
      EXPECT_TRUE(SameFile(files.written()[0], IdentityOfPath(name))) << name;
    }
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()))
        << name << ": no temporary file is left";
    EXPECT_EQ("", console.out);
  }
}

// A statistic file the run leaves unsigned is still put in place, whole.
TEST(ReportFiles, AReportKeptOpenIsPutInPlaceWhenTheRunEnds) {
  testing::ScopedTempDir dir;
  CapturingConsole console;
  {
    ReportFiles files(console, 0);
    files.Write(ReportFile::kMain, TextWriter::Mode::kWrite, [](TextWriter& file) { file.Write("list\n"); });
    // Close has parked the report, so nothing stands under its name yet; the end of this block
    // runs the destructor, which puts it there.
    EXPECT_FALSE(testing::FileExists("logdata.mlx"));
  }
  EXPECT_EQ("list\r\n", testing::ReadFile("logdata.mlx"));
  EXPECT_FALSE(testing::FileExists("logdata.mlx.tmp"));
}

TEST(ReportFiles, AReportThatFailsIsNamedOnceAndItsWriterDoesNotRun) {
  testing::ScopedTempDir dir;
  // A directory under the report's name makes the output impossible to open.
  std::filesystem::create_directory("logdata.mlx");
  CapturingConsole console;
  ReportFiles files(console, 0);
  int runs = 0;
  files.Write(ReportFile::kMain, TextWriter::Mode::kAppend, [&](TextWriter&) { ++runs; });
  TextWriter main;
  // The second and third tries stop at the remembered name, whatever their mode, so the console
  // below holds one error and one reason for three attempts.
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
  // The log's identity becomes the set of inputs, and the main report's name leads to that same
  // file.
  ReportFiles files(console, 0, log.Identity());
  // No phase has written before, so signing has to open the report itself and meets the refusal
  // there.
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
