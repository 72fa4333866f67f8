// Whole statistic files of small days through Run(), compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "driver/exit_status.h"
#include "support/gzip_file.h"
#include "support/report_bytes.h"
#include "support/run_capture.h"
#include "support/session_rows.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::GoldenReport;

// Runs the whole program on a small log in a directory of its own and compares the files it leaves
// with stored golden reports, byte for byte. SetUp writes a configuration and the log before each
// test; RunAndRead does one run and hands back the main report. Tests that need other files or a
// different configuration rewrite quorvane.cfg, call RunCaptured themselves and read the results
// by relative name. Runs in one test share the directory, so a result needed later must be read
// before the next run.
class ReportsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteFile("quorvane.cfg", "FilesEcho NO\n");
    const std::string log = testing::ReadFile(testing::SourcePath("tests/data/reports/day.log"));
    testing::WriteFile("day.log", testing::ToReportBytes(log));
  }

  // Uses EXPECT, since the ASSERT macros need a function returning void; after a failed run the
  // report is still read and compared.
  std::string RunAndRead(const std::vector<std::string>& args) {
    const testing::Captured run = testing::RunCaptured(args);
    EXPECT_EQ(kExitCompleted, run.status);
    EXPECT_EQ(std::string::npos, run.console.out.find("Error")) << run.console.out;
    return testing::ReadFile("logdata.mlx");
  }

  // A member, so it is constructed before SetUp writes its files and lives until the test is over.
  testing::ScopedTempDir dir_;
};

TEST_F(ReportsRunTest, WholeDayWithFilesConnectsAndCrashPolls) {
  // The golden report is stored in two parts, so that the run with -g can be compared with the
  // second part alone.
  EXPECT_EQ(GoldenReport("run_day_histogram.txt") + GoldenReport("run_day_rest.txt"),
            RunAndRead({"day.log", "/d=15.03", "+a", "+l", "/c=120"}));
}

TEST_F(ReportsRunTest, ACompressedLogGivesTheReportsOfItsPlainForm) {
  // Together these options fill the four files read below: the (-s) forms move two tables into
  // filedata.mlx and conndata.mlx, and +e adds logdata.csv.
  const std::vector<std::string> options = {"/d=15.03", "+a(-s)", "+l(-s)", "+e", "/c=120"};
  const auto reports = [&](const std::string& log) {
    std::vector<std::string> args = {log};
    args.insert(args.end(), options.begin(), options.end());
    const testing::Captured run = testing::RunCaptured(args);
    EXPECT_EQ(kExitCompleted, run.status) << log;
    EXPECT_EQ(std::string::npos, run.console.out.find("Warning")) << run.console.out;
    std::vector<std::string> files;
    for (const char* name : {"logdata.mlx", "filedata.mlx", "conndata.mlx", "logdata.csv"})
      files.push_back(testing::ReadFile(name));
    return files;
  };
  const std::vector<std::string> plain = reports("day.log");
  // Known by its first bytes, whatever its name.
  testing::WriteFile("day.log.gz", testing::Gzip(testing::ReadFile("day.log")));
  testing::WriteFile("compressed.log", testing::ReadFile("day.log.gz"));
  // A plain comparison keeps a failure message from printing four whole files.
  EXPECT_TRUE(plain == reports("day.log.gz"));
  EXPECT_TRUE(plain == reports("compressed.log"));
}

TEST_F(ReportsRunTest, ACompressedLogIsNotPackedAndACutOffOneIsReadAsFarAsItGoes) {
  testing::WriteFile("day.log.gz", testing::Gzip(testing::ReadFile("day.log")));
  // Replaces the configuration from SetUp; PackDay is what provokes the warning expected below.
  testing::WriteFile("quorvane.cfg", "FilesEcho NO\nPackDay 7\n");
  testing::Captured run = testing::RunCaptured({"day.log.gz", "/d=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_NE(std::string::npos,
            run.console.out.find("Warning: day.log.gz is compressed and cannot be packed: PackDay ignored\n"))
      << run.console.out;
  EXPECT_EQ(std::string::npos, run.console.out.find("Packing log process")) << run.console.out;

  const std::string whole = testing::ReadFile("day.log.gz");
  // A gzip stream ends in an 8-byte trailer of checksum and length, so taking off 12 bytes also
  // cuts 4 bytes of the compressed data.
  testing::WriteFile("cut.log.gz", whole.substr(0, whole.size() - 12));
  run = testing::RunCaptured({"cut.log.gz", "/d=15.03"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_NE(std::string::npos,
            run.console.out.find("Warning: cut.log.gz: the compressed log is damaged or cut off; read as far as it "
                                 "goes\n"))
      << run.console.out;
}

// A golden report as "ReportFormat UNIX" writes it: LF line ends, UTF-8.
std::string AsUnixReport(const std::string& cp866CrLf) {
  std::string lf;
  for (std::size_t i = 0; i < cp866CrLf.size(); ++i) {
    // Drops a CR only when an LF follows: "a\r\nb\rc" becomes "a\nb\rc".
    if (cp866CrLf[i] == '\r' && i + 1 < cp866CrLf.size() && cp866CrLf[i + 1] == '\n') continue;
    lf.push_back(cp866CrLf[i]);
  }
  std::string utf8;
  AppendCp866AsUtf8(lf, utf8);
  return utf8;
}

TEST_F(ReportsRunTest, ReportFormatUnixWritesTheSameReportsInUtf8WithLineFeeds) {
  const std::vector<std::string> args = {"day.log", "/d=15.03", "+a", "+l", "+e", "/c=120"};
  testing::Captured dos = testing::RunCaptured(args);
  ASSERT_EQ(kExitCompleted, dos.status);
  // Kept from the run without a ReportFormat line, because the runs in the loop write to the same
  // name.
  const std::string csv = testing::ReadFile("logdata.csv");
  // The two spellings of UNIX must act alike, and DOS must give the same bytes as no ReportFormat
  // line.
  for (const char* keyword : {"ReportFormat UNIX", "ReportFormat unix", "ReportFormat DOS"}) {
    SCOPED_TRACE(keyword);
    testing::WriteFile("quorvane.cfg", std::string("FilesEcho NO\n") + keyword + "\n");
    const testing::Captured unix = testing::RunCaptured(args);
    EXPECT_EQ(kExitCompleted, unix.status);
    EXPECT_EQ(dos.console.out, unix.console.out);
    const bool utf8 = std::string(keyword) != "ReportFormat DOS";
    const std::string golden = GoldenReport("run_day_histogram.txt") + GoldenReport("run_day_rest.txt");
    EXPECT_TRUE((utf8 ? AsUnixReport(golden) : golden) == testing::ReadFile("logdata.mlx"));
    EXPECT_TRUE(csv == testing::ReadFile("logdata.csv")) << "the CSV is UTF-8 with CR LF in any case";
  }
  // The box drawing and the Cyrillic of a Russian report come as UTF-8.
  testing::WriteFile("quorvane.cfg", "ReportFormat UNIX\n");
  testing::RunCaptured({"day.log", "/d=15.03", "-g", "+a(-s)"});
  const std::string files = testing::ReadFile("filedata.mlx");
  // An empty file would pass this check too; the search for the box corner below is what demands
  // content.
  EXPECT_EQ(std::string::npos, files.find('\r'));
  EXPECT_NE(std::string::npos, files.find("╔")) << files;
}

TEST_F(ReportsRunTest, WithoutHistogramTheFileStartsWithTheTitle) {
  EXPECT_EQ(GoldenReport("run_day_rest.txt"), RunAndRead({"day.log", "/d=15.03", "-g", "+a", "+l", "/c=120"}));
}

TEST_F(ReportsRunTest, WindowAcrossMidnightHasTwoDatesAndSessionsOverMidnight) {
  // The window ends at an earlier clock time than it starts, so it runs on into the next day.
  EXPECT_EQ(GoldenReport("run_midnight_histogram.txt") + GoldenReport("run_midnight_rest.txt"),
            RunAndRead({"day.log", "/d=15.03", "/t=23:00-02:00", "/c=120"}));
}

TEST_F(ReportsRunTest, WindowWithoutSessionsShowsTheEmptyRow) {
  // Even with no session to count, the report still opens with a histogram part.
  EXPECT_EQ(GoldenReport("histogram_empty.txt") + GoldenReport("run_empty_rest.txt"),
            RunAndRead({"day.log", "/d=15.03", "/t=05:00-06:00"}));
}

TEST_F(ReportsRunTest, OwnFilesForConnectsAndFiles) {
  const std::string main = RunAndRead({"day.log", "/d=15.03", "-g", "+a(-s)", "+l(-s)", "/c=120"});
  const std::string day = GoldenReport("run_day_rest.txt");
  // The main file keeps the list and the summary; the two tables moved out.
  const std::size_t filesAt = day.find(testing::ToReportBytes("╔══════════════════╤═════════════════════════╤"));
  // The first column is equally wide in all three top lines, so each pattern has to reach the end
  // of the second column to find its own table.
  const std::size_t connectAt =
      day.find(testing::ToReportBytes("╔══════════════════╤════════════════════════════════════════════════╗"));
  const std::size_t summaryAt = day.find(testing::ToReportBytes("╔══════════════════╤══════════╤"));
  // The order matters for the lengths below: they are unsigned differences and would wrap if a
  // later table stood first.
  ASSERT_LT(filesAt, connectAt);
  ASSERT_LT(connectAt, summaryAt);
  // With tables at 100, 300 and 500, the main file is bytes 0 to 99 and everything from 500,
  // filedata.mlx is 100 to 299 and conndata.mlx is 300 to 499, so no byte is lost or written
  // twice.
  EXPECT_EQ(day.substr(0, filesAt) + day.substr(summaryAt), main);
  EXPECT_EQ(day.substr(filesAt, connectAt - filesAt), testing::ReadFile("filedata.mlx"));
  EXPECT_EQ(day.substr(connectAt, summaryAt - connectAt), testing::ReadFile("conndata.mlx"));
}

}  // namespace
}  // namespace quorvane
