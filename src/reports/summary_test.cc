/*
 * Checks how sessions are folded by address, how the folded rows are sorted, and how the summary
 * tables print. The first tests fill a session table and look at the returned AddressSummary; one
 * of them compares the sort with ModelSort, a plain restatement of the exchange passes, on random
 * tables. The AddressSummaryTest fixture carries data from table_ through Summarise into summary_,
 * and from there into a report file. Because summary_ does not follow later changes to table_, a
 * test has to fill, then summarise, then write.
 */
#include "reports/summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/text_fields.h"
#include "support/report_bytes.h"
#include "support/session_rows.h"

namespace quorvane {
namespace {

using testing::FillTable;
using testing::GoldenReport;
using testing::ReadFile;
using testing::TestRow;

// Copies the texts, since the tests pass in a temporary summary whose rows are gone after the
// comparison.
std::vector<std::string> Addresses(const AddressSummary& summary) {
  std::vector<std::string> out;
  for (const SessionRecord& row : summary.rows) out.emplace_back(row.address.view());
  return out;
}

TEST(SummariseByAddress, SortsByZoneNetNodeAndPointAsTheExchangePassesYield) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<std::string> sorted;
  };
  // Traced for the second case: the zone keys are 1, 2, 2, and the zone pass ends with the rows as
  // they were. The ":" pass does not weigh net 10000 against 50, since "1:" and "2:" are different
  // prefixes. In the "/" pass the two rows of "2:50/" hold 3 and 1; when i reaches the last row, 1
  // < 3 and they trade places.
  const Case cases[] = {
      {{"2:4600/12.2", "1:100/1", "2:3000/10", "2:4600/12.1", "Terminal Call"},
       {"Terminal Call", "1:100/1", "2:3000/10", "2:4600/12.1", "2:4600/12.2"}},
      {{"1:10000/1", "2:50/3", "2:50/1"}, {"1:10000/1", "2:50/1", "2:50/3"}},
      // The node without a point takes no part in the point pass; the two
      // points trade places around it.
      {{"2:4600/12.2", "2:4600/12", "2:4600/12.1"}, {"2:4600/12.1", "2:4600/12", "2:4600/12.2"}},
      {{"2:5020/1", "2:463/5", "Handshake failure", "2:5020/0"},
       {"Handshake failure", "2:463/5", "2:5020/0", "2:5020/1"}},
      // Equal zone keys keep the order the procedure gives them.
      {{"Terminal Call", "2:5020/52", "Unknown process", "1:1/1"},
       {"Terminal Call", "Unknown process", "1:1/1", "2:5020/52"}},
  };
  auto table = std::make_unique<SessionTable>();
  for (const Case& c : cases) {
    *table = SessionTable{};
    for (std::size_t i = 0; i < c.rows.size(); ++i) table->rows[i].address.Assign(c.rows[i]);
    table->currentRow = static_cast<int>(c.rows.size()) - 1;
    EXPECT_EQ(c.sorted, Addresses(SummariseByAddress(*table))) << "from " << ::testing::PrintToString(c.rows);
  }
}

// The passes as the procedure states them, pair by pair on the texts, for
// distinct addresses (no fold): the model the sort must agree with.
std::vector<std::string> ModelSort(std::vector<std::string> rows) {
  // Every i meets every j, also earlier ones, and each swap changes what the inner loop compares
  // next. Ties therefore need not keep their order: two rows of zone 1 followed by one of zone 2
  // end up with the first two reversed, which a stable sort would not do.
  auto pass = [&](auto before) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows.size(); ++j)
        if (before(rows[i], rows[j])) std::swap(rows[i], rows[j]);
  };
  pass([](const std::string& a, const std::string& b) { return FieldNumber(a, 0, 20) < FieldNumber(b, 0, 20); });
  for (const char mark : {':', '/', '.'}) {
    pass([mark](const std::string& a, const std::string& b) {
      // The mark is sought from the second character, so ":5/5" has no ":" part, and a text
      // shorter than two characters has none for any mark.
      const std::size_t at = a.size() < 2 ? std::string::npos : a.find(mark, 1);
      if (at == std::string::npos) return false;
      const std::size_t prefix = at + 1;
      if (b.size() < prefix || a.compare(0, prefix, b, 0, prefix) != 0) return false;
      // Being equal up to the mark of a, b has its own first mark in the same place, so one offset
      // serves both numbers. A text such as "2:" ends at the mark, and its number is read from the
      // end of the text.
      return FieldNumber(a, static_cast<long>(prefix), 10) < FieldNumber(b, static_cast<long>(prefix), 10);
    });
  }
  return rows;
}

TEST(SummariseByAddress, AgreesWithThePassesOnRandomTables) {
  // The fixed seed makes the generator give the same numbers on every run, so a failing round
  // comes back.
  std::mt19937 random(77);
  const char* const names[] = {"Terminal Call", "Handshake failure", "Dialling", "", "x:1/2", ":5/5", "2:"};
  auto table = std::make_unique<SessionTable>();
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> rows;
    const int size = 1 + static_cast<int>(random() % 300);
    // The loop can reach its size: 3 zones, 4 nets and 30 nodes give 360 addresses without a
    // point, already more than the 300 rows asked for at most.
    while (static_cast<int>(rows.size()) < size) {
      std::string address;
      if (random() % 6 == 0) {
        address = names[random() % 7];
      } else {
        address = std::to_string(1 + random() % 3) + ":" + std::to_string(5000 + random() % 4) + "/" +
                  std::to_string(random() % 30);
        if (random() % 3 == 0) address += "." + std::to_string(random() % 12);
      }
      // Repeats are left out because SummariseByAddress would fold them and the model does not.
      if (std::find(rows.begin(), rows.end(), address) == rows.end()) rows.push_back(address);
    }
    *table = SessionTable{};
    for (std::size_t i = 0; i < rows.size(); ++i) table->rows[i].address.Assign(rows[i]);
    table->currentRow = static_cast<int>(rows.size()) - 1;
    ASSERT_EQ(ModelSort(rows), Addresses(SummariseByAddress(*table))) << "round " << round;
  }
}

TEST(SummariseByAddress, FoldsOneAddressWithTheMeanOfPositiveSpeeds) {
  auto table = std::make_unique<SessionTable>();
  FillTable(*table, {
                        {'i', "10:00:00", "10:01:00", "2:5020/52", 100, 10, 0, "", ' ', 60},
                        {'o', "10:02:00", "10:03:00", "2:5020/1", 5, 6, 0, "", ' ', 60},
                        {'i', "10:04:00", "10:05:00", "2:5020/52", 200, 20, 2000, "", ' ', 60},
                        {'i', "10:06:00", "10:07:00", "2:5020/52 ", 1, 1, 500, "", ' ', 60},
                        {'i', "10:08:00", "10:09:00", "2:5020/52", 300, 30, 4000, "", ' ', 60},
                        {'o', "10:10:00", "10:11:00", "2:5020/1", 5, 6, 0, "", ' ', 60},
                    });
  const SessionTable before = *table;
  const AddressSummary summary = SummariseByAddress(*table);
  // Counts table rows, not folded ones: six sessions became three addresses.
  EXPECT_EQ(6, summary.sessionCount);
  ASSERT_EQ(3u, summary.rows.size());
  // The trailing blank makes another address; zone, net and node tie it
  // with the plain one.
  EXPECT_EQ((std::vector<std::string>{"2:5020/1", "2:5020/52", "2:5020/52 "}), Addresses(summary));
  const SessionRecord& node1 = summary.rows[0];
  EXPECT_EQ(0.0f, node1.cps);  // all speeds 0 stay 0
  EXPECT_EQ(10.0f, node1.bytesReceived);
  const SessionRecord& node52 = summary.rows[1];
  // The speeds are 0, 2000 and 4000; only the two above zero are averaged, so 6000 / 2 and not
  // 6000 / 3.
  EXPECT_EQ(3000.0f, node52.cps);
  EXPECT_EQ(600.0f, node52.bytesReceived);
  EXPECT_EQ(60.0f, node52.bytesSent);
  EXPECT_EQ(180.0f, node52.duration);
  EXPECT_STREQ("10:00:00", node52.startTime.c_str());  // the first session's fields
  EXPECT_EQ(500.0f, summary.rows[2].cps);
  // The session table stays as the log gave it, for the CSV and the page.
  EXPECT_EQ(5, table->currentRow);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(before.rows[i].address.view(), table->rows[i].address.view());
    EXPECT_EQ(before.rows[i].cps, table->rows[i].cps);
  }
}

TEST(SummariseByAddress, EmptyWindowCountsNoSession) {
  auto table = std::make_unique<SessionTable>();
  FillTable(*table, {});
  const AddressSummary empty = SummariseByAddress(*table);
  EXPECT_EQ(0, empty.sessionCount);
  EXPECT_EQ(1u, empty.rows.size());  // the blank row
  // A lone row counts once its start holds 3 characters or more.
  for (const auto& [start, expected] : {std::pair{"10", 0}, std::pair{"10:", 1}, std::pair{"10:00:00", 1}}) {
    FillTable(*table, {{'i', start, "10:01:00", ""}});
    EXPECT_EQ(expected, SummariseByAddress(*table).sessionCount) << start;
  }
  // A default table yields no rows at all, unlike the one FillTable makes from an empty list,
  // which holds a blank row.
  EXPECT_TRUE(SummariseByAddress(SessionTable{}).rows.empty());
}

class AddressSummaryTest : public ::testing::Test {
 protected:
  // Seven sessions fold to four rows. 2:5020/52 gets 6000 received, 600 sent, 210 seconds and
  // speed 3000; Ivan Petrov gets 15, 25, 400 and 6. The total line averages those row speeds, not
  // the sessions' own: (3000 + 6) / 2 = 1503 for the main report, and 6 for the BBS one.
  void FillBbsDay() {
    FillTable(*table_, {
                           {'i', "01:00:00", "01:01:00", "2:5020/52", 1000, 100, 0, "", ' ', 60},
                           {'B', "02:00:00", "02:05:00", "Ivan Petrov       ", 10, 20, 5, "", ' ', 300},
                           {'i', "03:00:00", "03:02:00", "2:5020/52", 2000, 200, 2000, "", ' ', 120},
                           {'o', "04:00:00", "05:02:05", "1:100/1", 0, 50, 0, "", ' ', 3725.9f},
                           {'i', "06:00:00", "06:00:30", "2:5020/52", 3000, 300, 4000, "", ' ', 30},
                           {'B', "07:00:00", "07:00:00", "Carrier Dropped", 0, 0, 0, "?!", ' ', 0},
                           {'B', "08:00:00", "08:01:40", "Ivan Petrov       ", 5, 5, 7, "", ' ', 100},
                       });
    Summarise();
  }
  void Summarise() { summary_ = SummariseByAddress(*table_); }

  testing::ScopedTempDir dir_;
  std::unique_ptr<SessionTable> table_ = std::make_unique<SessionTable>();
  AddressSummary summary_;
};

// The numbers go to folded rows, not sessions: three BBS sessions under two names print as BBS
// user 01 and 02.
TEST_F(AddressSummaryTest, MainSummaryHidesBbsUsersBehindNumbersWithBbsModeTwo) {
  FillBbsDay();
  ASSERT_EQ(7, summary_.sessionCount);
  ASSERT_TRUE(WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) {
    WriteAddressSummary(summary_, BbsMode::kHidden, ReportTarget::kMain, summary_.sessionCount, file);
  }));
  EXPECT_EQ(GoldenReport("summary_main.txt"), testing::ReadFile("logdata.mlx"));
}

TEST_F(AddressSummaryTest, MainSummaryNamesBbsUsersWithBbsModeOne) {
  FillBbsDay();
  ASSERT_TRUE(WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) {
    WriteAddressSummary(summary_, BbsMode::kShown, ReportTarget::kMain, summary_.sessionCount, file);
  }));
  const std::string bytes = testing::ReadFile("logdata.mlx");
  // The name with its seven blanks fills the 18 columns, so the CP866 border byte B3 follows at
  // once.
  EXPECT_NE(std::string::npos, bytes.find("Ivan Petrov       \xB3"));
  EXPECT_EQ(std::string::npos, bytes.find("BBS user"));
}

TEST_F(AddressSummaryTest, BbsSummaryListsTheUsersAndAppendsToTheLineFile) {
  FillBbsDay();
  testing::WriteFile("maxdat7.mlx", "earlier run\r\n");
  ASSERT_TRUE(WriteTextFile("maxdat7.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) {
    // The 3 is the number of BBS sessions, which summary_ does not hold: its sessionCount is 7,
    // and only two BBS rows remain after the fold. The BBS target prints names even under kHidden.
    WriteAddressSummary(summary_, BbsMode::kHidden, ReportTarget::kBbs, 3, file);
  }));
  EXPECT_EQ("earlier run\r\n" + GoldenReport("summary_bbs.txt"), testing::ReadFile("maxdat7.mlx"));
}

// The main target prints the blank row like any address row, while the count stays 0 because its
// start time has fewer than 3 characters.
TEST_F(AddressSummaryTest, EmptyWindowShowsOneBlankLineAndCountZero) {
  FillTable(*table_, {});
  Summarise();
  ASSERT_TRUE(WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) {
    WriteAddressSummary(summary_, BbsMode::kOff, ReportTarget::kMain, summary_.sessionCount, file);
  }));
  EXPECT_EQ(GoldenReport("summary_empty.txt"), testing::ReadFile("logdata.mlx"));
}

TEST_F(AddressSummaryTest, BbsSummaryWithoutBbsRowsHasOnlyTheTotal) {
  FillTable(*table_, {{'i', "01:00:00", "01:01:00", "2:5020/52", 1000, 100, 0, "", ' ', 60}});
  Summarise();
  ASSERT_TRUE(WriteTextFile("maxdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) {
    WriteAddressSummary(summary_, BbsMode::kShown, ReportTarget::kBbs, 0, file);
  }));
  const std::string bytes = testing::ReadFile("maxdata.mlx");
  EXPECT_EQ(std::string::npos, bytes.find("2:5020/52"));
  // With no speed above zero the total shows the bare sum, 0.0, and nothing is divided.
  EXPECT_NE(std::string::npos,
            bytes.find(testing::ToReportBytes("║Всего: 0   cессий │         0│         0│     0.0│  00:00:00   ║\n")));
  // Top, header, two separators, total and bottom.
  EXPECT_EQ(6, std::count(bytes.begin(), bytes.end(), '\n'));
}

TEST_F(AddressSummaryTest, HoursOfOneHundredWidenTheLine) {
  // 360000 seconds are 100 hours. %2.2d sets a least width, so the third digit is printed and
  // pushes the rest of the line one place right.
  FillTable(*table_, {{'o', "01:00:00", "01:01:00", "9:999/999", 0, 0, 0, "", ' ', 360000}});
  Summarise();
  ASSERT_TRUE(WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) {
    WriteAddressSummary(summary_, BbsMode::kOff, ReportTarget::kMain, 1, file);
  }));
  EXPECT_NE(std::string::npos, testing::ReadFile("logdata.mlx").find("  100:00:00   "));
}

TEST_F(AddressSummaryTest, FailsWhenTheReportCannotBeOpened) {
  FillTable(*table_, {});
  Summarise();
  // A directory under the report's name makes opening it for writing fail.
  std::filesystem::create_directory("logdata.mlx");
  EXPECT_FALSE(WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) {
    WriteAddressSummary(summary_, BbsMode::kOff, ReportTarget::kMain, 0, file);
  }));
}

TEST_F(AddressSummaryTest, FailsWhenTheDiskIsFull) {
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FillTable(*table_, {{'i', "10:00:00", "10:05:00", "2:5020/11", 1000, 2000, 100}});
  Summarise();
  // On Linux, writes to /dev/full fail for lack of space. The link lets the report open as usual;
  // output this short may sit in a buffer, so the error can surface as late as the close.
  std::filesystem::create_symlink("/dev/full", "logdata.mlx");
  EXPECT_FALSE(WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) {
    WriteAddressSummary(summary_, BbsMode::kOff, ReportTarget::kMain, 0, file);
  }));
}

}  // namespace
}  // namespace quorvane
