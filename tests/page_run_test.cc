// The day page (+h) through whole runs: what it holds of the day, that it
// escapes what the log says, hides what +b(-s) hides, and is one guarded
// output like the others that changes no other byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "platform/process.h"
#include "support/csv_reader.h"
#include "support/day_fixture.h"
#include "support/report_bytes.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"
#include "support/tools.h"

namespace quorvane {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::ToReportBytes;
using testing::WriteFile;

// A mail session in and one out (a crash poll after the first, with a
// mailer whose name is markup), a handshake failure, a human caller found in
// the BBS log, the terminal emulator and a fax of the configuration's own.
constexpr char kDayMail[] =
    "15/03 01:10:05 * Incoming call: CONNECT 33600/ARQ/V34\n"
    "15/03 01:10:09 2:5020/52 using <script>alert(\"&x\")</script>\n"
    "15/03 01:10:20 ZR-ZAP A.ZIP 20000 bytes, 2000 cps\n"
    "15/03 01:11:05 ■ 2:5020/52, bytes 20000/4000, time 01:00\n"
    "15/03 01:12:00 * Incoming call: CONNECT 33600/ARQ/V34\n"
    "15/03 01:12:04 2:5020/52 using Mailer 2.60\n"
    "15/03 01:13:00 ■ 2:5020/52, bytes 100/0, time 00:56\n"
    "15/03 02:00:00 * Outgoing call: CONNECT 31200/ARQ\n"
    "15/03 02:00:04 2:5020/1 using FrontDoor 2.32.mL\n"
    "15/03 02:00:30 ZS-ZAP B.ARJ 5000 bytes, 2500 cps\n"
    "15/03 02:10:00 ■ 2:5020/1, bytes 0/5000, time 10:00\n"
    "15/03 03:00:30 * Incoming call: CONNECT 2400/REL\n"
    "15/03 03:00:47 Handshake failure\n";
const std::string kDayLog = std::string(kDayMail) + testing::kDayHumanTerminalAndFax;

constexpr std::size_t kDaySessions = 7;

std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The section of the page with this id, empty when there is none.
std::string Section(const std::string& page, const std::string& id) {
  const std::size_t start = page.find("<section id=\"" + id + "\">");
  if (start == std::string::npos) return {};
  return page.substr(start, page.find("</section>", start) - start);
}

// The rows of a section's table body.
std::size_t BodyRows(const std::string& page, const std::string& id) {
  const std::string section = Section(page, id);
  const std::size_t body = section.find("<tbody>");
  if (body == std::string::npos) return 0;
  const std::string_view rows = std::string_view(section).substr(body, section.find("</tbody>") - body);
  return Count(rows, "<tr>") + Count(rows, "<tr ");
}

// The session records of the run's CSV file.
std::size_t CsvRecords() {
  const testing::CsvFile csv = testing::ReadStrictCsv(ReadFile("logdata.csv"));
  EXPECT_TRUE(csv.ok());
  return csv.records.empty() ? 0 : csv.records.size() - 1;
}

class PageRunTest : public ::testing::Test {
 protected:
  void WriteDay(const std::string& config = testing::kDayConfig) { testing::WriteDayFiles(kDayLog, config); }
  testing::Captured RunOk(const std::vector<std::string>& args) { return testing::RunCompleted(args); }

  testing::ScopedTempDir dir_;
};

TEST_F(PageRunTest, TheDayInOnePage) {
  WriteDay();
  RunOk({"day.log", "/d=15.03", "+h", "+e", "+a", "+l", "+b", "/c=600"});
  const std::string page = ReadFile("logdata.html");
  EXPECT_EQ(0u, page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n", 0));
  EXPECT_EQ(std::string::npos, page.find('\r'));
  // Made on the fixed clock, by this build.
  EXPECT_NE(std::string::npos, page.find("<time class=\"made\">" + testing::FixedNow().calendarText + "</time>"));
  EXPECT_NE(std::string::npos, page.find("15.03 00:00\xE2\x80\x93"
                                         "23:59"));

  const std::size_t records = CsvRecords();
  EXPECT_EQ(kDaySessions, records);
  EXPECT_EQ(records, Count(Section(page, "timeline"), "<rect class=\""));
  EXPECT_EQ(1u, Count(Section(page, "timeline"), "class=\"crash-mark\""));
  EXPECT_EQ(48u, Count(Section(page, "load"), "<rect class=\"slot\""));
  EXPECT_EQ(records, BodyRows(page, "sessions"));
  EXPECT_EQ(records, BodyRows(page, "connects"));
  // Fax, Handshake failure, Ivan Petrov, Terminal Emulator, 2:5020/1, 2:5020/52.
  EXPECT_EQ(6u, BodyRows(page, "summary"));
  EXPECT_NE(std::string::npos, Section(page, "summary").find("<tfoot><tr><td>Total: 7 sessions</td>"));
  EXPECT_EQ(2u, BodyRows(page, "files"));  // A.ZIP received, B.ARJ sent
  EXPECT_EQ(1u, BodyRows(page, "bbs"));
  EXPECT_NE(std::string::npos, Section(page, "bbs").find("Ivan Petrov"));

  // The tiles: two mail sessions in, one out, one failure, one human caller.
  const std::string tiles = page.substr(page.find("<ul class=\"tiles\">"), 600);
  EXPECT_NE(std::string::npos, tiles.find("<li><b>2</b><span>mail sessions in</span>")) << tiles;
  EXPECT_NE(std::string::npos, tiles.find("<li><b>1</b><span>mail sessions out</span>"));
  EXPECT_NE(std::string::npos, tiles.find("<li><b>1</b><span>handshake failures</span>"));
  EXPECT_NE(std::string::npos, tiles.find("<li><b>1</b><span>human callers (BBS)</span>"));
  EXPECT_NE(std::string::npos, tiles.find("<li><b>20100</b><span>bytes received</span>"));
  EXPECT_NE(std::string::npos, tiles.find("<li><b>54000</b><span>bytes sent</span>"));
  // Busy 60 + 56 + 600 + 17 + 900 + 18 seconds of the day's 86400; the fax
  // runs beside the calls.
  EXPECT_NE(std::string::npos, tiles.find("<li><b>1.9%</b>"));
  EXPECT_EQ(std::string::npos, tiles.find("total cost"));

  // The mailer's name is text, not markup, wherever it shows.
  EXPECT_EQ(1u, Count(page, "<script>"));
  EXPECT_NE(std::string::npos, page.find("&lt;script&gt;alert(&quot;&amp;x&quot;)&lt;/script&gt;"));
}

TEST_F(PageRunTest, HiddenBbsUsersAreNowhereInThePage) {
  WriteDay();
  RunOk({"day.log", "/d=15.03", "+h", "+b(-s)", "+l", "+a"});
  const std::string page = ReadFile("logdata.html");
  EXPECT_EQ(std::string::npos, page.find("Ivan")) << page;
  EXPECT_EQ(std::string::npos, page.find("Petrov"));
  EXPECT_NE(std::string::npos, Section(page, "sessions").find("<td>BBS call</td>"));
  EXPECT_NE(std::string::npos, Section(page, "summary").find("<td>BBS user 01</td>"));
  EXPECT_EQ(0u, BodyRows(page, "bbs"));
}

TEST_F(PageRunTest, TheOtherFilesAndTheConsoleAreTheSameWithAndWithoutIt) {
  WriteDay();
  const std::vector<std::string> args = {"day.log", "/d=15.03", "+a", "+l", "+b", "/c=600", "+e"};
  const testing::Captured without = RunOk(args);
  EXPECT_FALSE(FileExists("logdata.html"));
  const std::string report = ReadFile("logdata.mlx"), bbs = ReadFile("maxdata.mlx"), csv = ReadFile("logdata.csv");
  std::filesystem::remove("maxdata.mlx");
  std::vector<std::string> withPage = args;
  withPage.emplace_back("+H");
  const testing::Captured with = RunOk(withPage);
  EXPECT_EQ(report, ReadFile("logdata.mlx"));
  EXPECT_EQ(bbs, ReadFile("maxdata.mlx"));
  EXPECT_EQ(csv, ReadFile("logdata.csv"));
  EXPECT_EQ(without.console.out, with.console.out);
  EXPECT_EQ(without.console.direct, with.console.direct);
  EXPECT_TRUE(FileExists("logdata.html"));
}

TEST_F(PageRunTest, WhereAndWhenThePageIsWritten) {
  WriteDay(std::string(testing::kDayConfig) + "String +H\n");
  // The String line asks for it; a later run replaces the page.
  RunOk({"day.log", "/d=15.03"});
  EXPECT_EQ(kDaySessions, Count(Section(ReadFile("logdata.html"), "timeline"), "<rect class=\""));
  RunOk({"day.log", "/d=15.03", "/t=10:00-23:59"});
  EXPECT_EQ(3u, Count(Section(ReadFile("logdata.html"), "timeline"), "<rect class=\""));
  // Without the histogram the page has no load chart either.
  EXPECT_FALSE(Section(ReadFile("logdata.html"), "load").empty());
  RunOk({"day.log", "/d=15.03", "-g"});
  EXPECT_TRUE(Section(ReadFile("logdata.html"), "load").empty());
  EXPECT_FALSE(Section(ReadFile("logdata.html"), "timeline").empty());
  // Line 7 has a page of its own.
  WriteFile("quorva7.cfg", "String +h\n");
  RunOk({"day.log", "/d=15.03", "line7"});
  EXPECT_TRUE(FileExists("logdat7.html"));
  // Only cutting the window out makes no statistics and no page.
  std::filesystem::remove("logdata.html");
  RunOk({"day.log", "/d=15.03", "+f(-s)"});
  EXPECT_FALSE(FileExists("logdata.html"));
}

TEST_F(PageRunTest, APageThatCannotBeWrittenIsNamedOnce) {
  WriteDay();
  RunOk({"day.log", "/d=15.03"});
  const std::string report = ReadFile("logdata.mlx");
  std::filesystem::create_directory("logdata.html");
  const testing::Captured run = testing::RunCaptured({"day.log", "/d=15.03", "+h"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_EQ(1u, Count(run.console.out, "Error: Unable to write logdata.html\n")) << run.console.out;
  EXPECT_EQ(1u, Count(run.console.out, "Error"));
  EXPECT_EQ(report, ReadFile("logdata.mlx"));
}

TEST_F(PageRunTest, AnEmptyWindowSaysSo) {
  WriteDay();
  RunOk({"day.log", "/d=15.03", "/t=05:00-06:00", "+h", "+a", "+l"});
  const std::string page = ReadFile("logdata.html");
  EXPECT_NE(std::string::npos, page.find("<p class=\"empty\" id=\"no-sessions\">No sessions in this window.</p>"));
  EXPECT_NE(std::string::npos, page.find("<li><b>0.0%</b>"));
  EXPECT_EQ(std::string::npos, page.find("<svg"));
  // No number went wrong anywhere before the sorting script.
  const std::string content = page.substr(0, page.rfind("<script>"));
  for (const char* bad : {"nan", "NaN", "inf"}) EXPECT_EQ(std::string::npos, content.find(bad)) << bad;
}

TEST_F(PageRunTest, ARussianLogGivesARussianPage) {
  WriteFile("quorvane.cfg", ReadFile(testing::SourcePath("tests/data/config/quorvane.cfg")) + "String +h +e\n");
  WriteFile("russian.log", ReadFile(testing::SourcePath("tests/data/config/russian.log")));
  RunOk({"missing.log", "/d=15.03", "/t=23:00-06:00"});
  const std::string page = ReadFile("logdata.html");
  EXPECT_EQ(0u, page.rfind("<!DOCTYPE html>\n<html lang=\"ru\">\n", 0));
  EXPECT_NE(std::string::npos, page.find("<h2>Сессии</h2>"));
  EXPECT_NE(std::string::npos, page.find("15.03 23:00 \xE2\x80\x93 16.03 06:00"));
  const std::size_t records = CsvRecords();
  EXPECT_LT(0u, records);
  EXPECT_EQ(records, Count(Section(page, "timeline"), "<rect class=\""));
  // Tariffs are configured: the cost table and its tile.
  EXPECT_LT(0u, BodyRows(page, "cost"));
  EXPECT_NE(std::string::npos, page.find("<span>общая стоимость</span>"));
}

TEST_F(PageRunTest, EveryPageIsCleanForTidy) {
  const std::string tidy = FindProgram("tidy", testing::SystemPath());
  QUORVANE_SKIP_WITHOUT("tidy", !tidy.empty());
  WriteDay();
  const std::vector<std::string> runs[] = {
      {"+a", "+l", "+b", "/c=600"},
      {"+a(-s)", "+l(-s)", "+b(-s)", "-g"},
      {"/t=20:00-02:00", "+a", "+l"},
      {"/t=05:00-06:00", "+a", "+l", "+b"},  // no sessions
  };
  for (const std::vector<std::string>& options : runs) {
    std::vector<std::string> args = {"day.log", "/d=15.03", "+h"};
    args.insert(args.end(), options.begin(), options.end());
    RunOk(args);
    // Errors and warnings alike: status 0 and nothing said.
    EXPECT_EQ("status 0\n", testing::Output("'" + tidy + "' -errors -quiet logdata.html 2>&1; echo status $?"))
        << options.front();
  }
}

}  // namespace
}  // namespace quorvane
